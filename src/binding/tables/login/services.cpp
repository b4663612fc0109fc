#include "binding/binding.h"
#include "login/services/analytics_mgr.h"
#include "login/services/brenk_share_manager.h"
#include "login/services/sdk_manager.h"
#include "login/services/sdk_push.h"

namespace rivod::binding {

namespace ManagerName = HostFramework::ManagerName;

RIVOD_BINDING(BrenkShareManagerWrap) {
    Class<BrenkShareManager, Manager>(state, "BrenkShareManager")
        .Function<&BrenkShareManager::OpenSomeChange>("OpenSomeChange");
    Library(state, "HostFramework.LuaHelper").Function("GetBrenkShareManager", [] {
        return AppFacade::Instance().AddManager<BrenkShareManager>(ManagerName::BrenkShareManager);
    });
}

RIVOD_BINDING(SDKPushWrap) {
    Class<SDKPush, Manager>(state, "SDKPush")
        .Function<&SDKPush::DisableDebug>("DisableDebug")
        .Function<&SDKPush::ShowNotifyDelay>("ShowNotifyDelay")
        .Function<&SDKPush::CancelNotify>("CancelNotify")
        .Function<&SDKPush::ShowNotifyWhenRepeat>("ShowNotifyWhenRepeat")
        .Function<&SDKPush::ToggleOnBootUpAuto>("ToggleOnBootUpAuto")
        .Function<&SDKPush::TogglePushSets>("TogglePushSets");
    Library(state, "HostFramework.LuaHelper").Function("GetPushManager", [] {
        return AppFacade::Instance().GetManager<SDKPush>(ManagerName::PushMgr);
    });
}

RIVOD_BINDING(LuaHelperChannelWrap) {
    Library(state, "HostFramework.LuaHelper")
        .Function("PayItem", [](const std::string& item,
                                ScriptFunctionRef onResult) { SDKManager::Instance().Pay(item, std::move(onResult)); })
        .Function("IsSupporThirdPay", [] { return SDKManager::Instance().SupportThirdPay; })
        .Function("IsSupportWebActivity", [] { return SDKManager::Instance().SupportWebActivity; })
        .Function<&AnalyticsMgr::SetMission>("SetGameData")
        .Function("SetEconomy",
                  [](const std::string& item, int count, float price) { AnalyticsMgr::Purchase(item, count, price); })
        .Function<&AnalyticsMgr::SetEvent>("SetAutoDefineEvent");
}

}  // namespace rivod::binding
