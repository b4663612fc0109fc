#include "base/log.h"
#include "binding/binding.h"
#include "ui/panels/fade_panel.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"

namespace rivod::binding {
namespace {

void SetReconnectSilentModel(bool silent) {
    UI_Waiting_Panel_Manager::GetInstance()->SetSilentMode(silent);
    base::Log("设置重连静默模式{0}", silent);
}

void SetReconnectForceSilentModel(bool silent) {
    UI_Waiting_Panel_Manager::GetInstance()->SetForceSilentMode(silent);
}

}  // namespace

RIVOD_BINDING(LuaHelperPanelsWrap) {
    Library(state, "HostFramework.LuaHelper")
        .Function("GetPanelManager", [] { return HostFramework::PanelManager::GetInst(); })
        .Function<&UI_FadeInOut_Manager::GetInst>("GetFadeInOutControl")
        .Function<&UI_Waiting_Panel_Manager::GetInstance>("GetNetConnectingControl")
        .Function<&SetReconnectSilentModel>("SetReconnectSilentModel")
        .Function<&SetReconnectForceSilentModel>("SetReconnectForceSilentModel");
}

}  // namespace rivod::binding
