/*
 * Turns counts of two kinds of open waits into one shared indicator, with reconnect waits taking
 * precedence over normal ones. A show activates the panel's root and starts a routine on it, which
 * waits out the delay, tells the scripts and then turns on the image. A hide tells the scripts and
 * deactivates the parts, which also ends a routine that is still waiting. The counts are kept
 * apart from what is visible, so that a reconnect wait can be shown again after a silent mode
 * ends.
 */
#include "ui/panels/waiting_panel.h"

#include "framework/helpers/util.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using HostFramework::PanelManager;
using HostFramework::Util;

constexpr char kImage[] = "Image_BG";
constexpr char kCover[] = "Button_Recover";

void TellScripts(bool visible) {
    Util::CallMethod("EventManager", "OnGlobalEvent", "OnWaittingPanelVisible", visible);
}

std::shared_ptr<UI_Waiting_Panel_Manager>& Shared() {
    return engine::Service<std::shared_ptr<UI_Waiting_Panel_Manager>>();
}

}  // namespace

RIVOD_COMPONENT(FloatDelayCtrl, "FloatDelayCtrl");

engine::Routine FloatDelayCtrl::ShowAfter(float delay, bool hideText) {
    co_await engine::Seconds{delay};
    TellScripts(true);
    // The scripts may have answered by hiding it.
    if (!Object() || !Object()->ActiveSelf()) co_return;
    const auto image = Util::Child(Object(), kImage);
    image->SetActive(true);
    Util::Child(Object(), kCover)->SetActive(true);
    Util::Child(image, "Image/Text")->SetActive(!hideText);
}

std::shared_ptr<UI_Waiting_Panel_Manager> UI_Waiting_Panel_Manager::GetInstance() {
    if (Shared()) return Shared();
    const auto made = Shared() = std::make_shared<UI_Waiting_Panel_Manager>();
    PanelManager::CreatePanelFor(std::weak_ptr(made), "UI_NetConnecting_Panel",
                                 &UI_Waiting_Panel_Manager::OnPanelArrived);
    return made;
}

void UI_Waiting_Panel_Manager::OnPanelArrived(engine::Handle<engine::SceneObject> panel) {
    // Reached when a caller still holds this manager after closing it, so that the weak pointer
    // alone doesn't stop the arrival.
    if (m_closed) return PanelManager::ClosePanelUI(panel);
    UI_NetConnectingObject = panel;
    UI_NetConnectingObjectBG = Util::Child(panel, kImage);
    UI_NetConnectingObjectButtonCover = Util::Child(panel, kCover);
    Deactivate();
}

void UI_Waiting_Panel_Manager::Deactivate() {
    for (const auto part : {UI_NetConnectingObject, UI_NetConnectingObjectButtonCover, UI_NetConnectingObjectBG}) {
        if (part) part->SetActive(false);
    }
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType type, float delay) {
    // Leaves before counting, so the hide that belongs to an ignored show has no match.
    if (!IsLoaded()) return;
    // The cover is a child of the panel, so it takes effect as soon as the panel is active, before
    // the delay is over.
    UI_NetConnectingObjectButtonCover->SetActive(true);
    const bool silent = silent_mode || force_slient_mode;
    if (type == FloatType::NORMALWAITTING) {
        // At -1, left by an unmatched hide during a reconnect wait, this show only brings the
        // count to 0 and displays nothing. An open reconnect wait isn't restarted either, as that
        // would take away its text.
        if (normal_count++ >= 0 && !silent && reconnect_count <= 0) ShowFloatUI(delay, true);
    } else if (type == FloatType::NETCONNECTING) {
        if (reconnect_count++ >= 0 && !silent) ShowFloatUI(delay, false);
    }
}

void UI_Waiting_Panel_Manager::HideUI(FloatType type) {
    if (type == FloatType::NORMALWAITTING) {
        if (--normal_count > 0 || reconnect_count > 0) return;
        normal_count = 0;
        HideFloatUI();
    } else if (type == FloatType::NETCONNECTING) {
        if (--reconnect_count > 0) return;
        reconnect_count = 0;
        // Normal waits that are still open take over: after the default delay the routine turns
        // the text off.
        normal_count > 0 ? ShowFloatUI(kDefaultDelay, true) : HideFloatUI();
    }
}

void UI_Waiting_Panel_Manager::ShowImageBG() {
    if (!IsLoaded()) return;
    UI_NetConnectingObjectButtonCover->SetActive(true);
    UI_NetConnectingObject->SetActive(true);
}

void UI_Waiting_Panel_Manager::CheckAndHideFloatUI() {
    // Without an open request the scripts get no event.
    if (normal_count <= 0 && reconnect_count <= 0) return;
    normal_count = reconnect_count = 0;
    HideFloatUI();
}

void UI_Waiting_Panel_Manager::ClosedUI() {
    _netConnectingState = NetConnectingState::HIDE;
    m_closed = true;
    // Clearing the handle makes IsLoaded false, so later shows and hides through a held pointer
    // don't touch the panel.
    PanelManager::ClosePanelUI(std::exchange(UI_NetConnectingObject, nullptr));
    if (Shared().get() == this) Shared() = nullptr;
}

void UI_Waiting_Panel_Manager::CloseInstance() {
    if (const auto instance = Shared()) instance->ClosedUI();
}

void UI_Waiting_Panel_Manager::SetSilentMode(bool silent) {
    // Does nothing if the mode is unchanged or no reconnect wait is open, so a normal wait on
    // screen stays there.
    if (std::exchange(silent_mode, silent) == silent || reconnect_count <= 0) return;
    silent ? HideFloatUI() : ShowFloatUI(kDefaultDelay, false);
}

void UI_Waiting_Panel_Manager::SetForceSilentMode(bool silent) {
    if (std::exchange(force_slient_mode, silent) == silent) return;
    if (silent) {
        HideFloatUI();
    } else if (reconnect_count > 0) {
        ShowFloatUI(kDefaultDelay, false);
    }
}

void UI_Waiting_Panel_Manager::ShowFloatUI(float delay, bool hideText) {
    if (!IsLoaded()) return;
    // Must be active before the routine starts, because an inactive object doesn't keep one.
    UI_NetConnectingObject->SetActive(true);
    UI_NetConnectingObject->GetComponent<FloatDelayCtrl>()->StartTimeCounter(delay, hideText);
    _netConnectingState = NetConnectingState::SHOW;
}

void UI_Waiting_Panel_Manager::HideFloatUI() {
    if (!IsLoaded()) return;
    // Sent even if the delay isn't over: a hide after 0.3 of 0.5 seconds tells the scripts false
    // without a true for that show.
    TellScripts(false);
    _netConnectingState = NetConnectingState::HIDE;
    Deactivate();
}

}  // namespace rivod
