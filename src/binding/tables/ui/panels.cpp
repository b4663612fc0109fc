#include "binding/binding.h"
#include "ui/panels/fade_panel.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"
#include "ui/root/sorting_layer_controller.h"

namespace rivod {

using HostFramework::PanelManager;

RIVOD_BINDING(HostFramework_PanelManagerWrap) {
    script::Class<PanelManager, engine::Component>(state, "HostFramework.PanelManager")
        .Function<&PanelManager::GetInst>("GetInst")
        .Function("GetInst", [] { return PanelManager::GetInst(); })
        .Function<&PanelManager::CreateScriptPanel>("CreatePanel")
        .Function<&PanelManager::ClosePanelUI>("ClosePanelUI");
}

RIVOD_BINDING(SortingLayerControllerWrap) {
    script::Class<SortingLayerController, engine::Component>(state, "SortingLayerController")
        .Function<&SortingLayerController::SetLayerSelf>("SetLayerSelf");
}

RIVOD_BINDING(FloatTypeWrap) {
    script::Enum<FloatType>(state, "FloatType").Named();
}

RIVOD_BINDING(UI_Waiting_Panel_ManagerWrap) {
    using Waiting = UI_Waiting_Panel_Manager;
    script::Class<Waiting>(state, "UI_Waiting_Panel_Manager")
        .Constructor<>()
        .Function<&Waiting::GetInstance>("GetInstance")
        .Function<&Waiting::ShowImageBG>("ShowImageBG")
        .Function<&Waiting::SetSilentMode>("SetSilentMode")
        .Function<&Waiting::SetForceSilentMode>("SetForceSilentMode")
        .Function<&Waiting::ShowUI>("ShowUI", {Waiting::kDefaultDelay})
        .Function<&Waiting::HideUI>("HideUI")
        .Function<&Waiting::CheckAndHideFloatUI>("CheckAndHideFloatUI")
        .Function<&Waiting::ClosedUI>("ClosedUI")
        .Field<&Waiting::_netConnectingState>("_netConnectingState");
}

RIVOD_BINDING(UI_FadeInOut_ManagerWrap) {
    using Fade = UI_FadeInOut_Manager;
    script::Class<Fade>(state, "UI_FadeInOut_Manager")
        .Constructor<>()
        .Function<&Fade::GetInst>("GetInst")
        .Function<&Fade::CloseUI>("CloseUI")
        .Function<&Fade::FadeIn>("FadeIn")
        .Function<&Fade::FadeOut>("FadeOut")
        .Function<&Fade::IsExist>("IsExist");
}

}  // namespace rivod
