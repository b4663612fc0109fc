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
    if (m_closed) return PanelManager::ClosePanelUI(panel);
    m_panel = panel;
    m_image = Util::Child(panel, kImage);
    m_cover = Util::Child(panel, kCover);
    Deactivate();
}

void UI_Waiting_Panel_Manager::Deactivate() {
    for (const auto part : {m_panel, m_cover, m_image}) {
        if (part) part->SetActive(false);
    }
}

void UI_Waiting_Panel_Manager::ShowUI(FloatType type, float delay) {
    if (!IsLoaded()) return;
    m_cover->SetActive(true);
    const bool silent = m_silent || m_forceSilent;
    if (type == FloatType::NORMALWAITTING) {
        if (m_normalCount++ >= 0 && !silent && m_reconnectCount <= 0) ShowFloatUI(delay, true);
    } else if (type == FloatType::NETCONNECTING) {
        if (m_reconnectCount++ >= 0 && !silent) ShowFloatUI(delay, false);
    }
}

void UI_Waiting_Panel_Manager::HideUI(FloatType type) {
    if (type == FloatType::NORMALWAITTING) {
        if (--m_normalCount > 0 || m_reconnectCount > 0) return;
        m_normalCount = 0;
        HideFloatUI();
    } else if (type == FloatType::NETCONNECTING) {
        if (--m_reconnectCount > 0) return;
        m_reconnectCount = 0;
        m_normalCount > 0 ? ShowFloatUI(kDefaultDelay, true) : HideFloatUI();
    }
}

void UI_Waiting_Panel_Manager::ShowImageBG() {
    if (!IsLoaded()) return;
    m_cover->SetActive(true);
    m_panel->SetActive(true);
}

void UI_Waiting_Panel_Manager::CheckAndHideFloatUI() {
    if (m_normalCount <= 0 && m_reconnectCount <= 0) return;
    m_normalCount = m_reconnectCount = 0;
    HideFloatUI();
}

void UI_Waiting_Panel_Manager::ClosedUI() {
    netConnectingState = NetConnectingState::HIDE;
    m_closed = true;
    PanelManager::ClosePanelUI(std::exchange(m_panel, nullptr));
    if (Shared().get() == this) Shared() = nullptr;
}

void UI_Waiting_Panel_Manager::SetSilentMode(bool silent) {
    if (std::exchange(m_silent, silent) == silent || m_reconnectCount <= 0) return;
    silent ? HideFloatUI() : ShowFloatUI(kDefaultDelay, false);
}

void UI_Waiting_Panel_Manager::SetForceSilentMode(bool silent) {
    if (std::exchange(m_forceSilent, silent) == silent) return;
    if (silent) {
        HideFloatUI();
    } else if (m_reconnectCount > 0) {
        ShowFloatUI(kDefaultDelay, false);
    }
}

void UI_Waiting_Panel_Manager::ShowFloatUI(float delay, bool hideText) {
    if (!IsLoaded()) return;
    m_panel->SetActive(true);
    m_panel->GetComponent<FloatDelayCtrl>()->StartTimeCounter(delay, hideText);
    netConnectingState = NetConnectingState::SHOW;
}

void UI_Waiting_Panel_Manager::HideFloatUI() {
    if (!IsLoaded()) return;
    TellScripts(false);
    netConnectingState = NetConnectingState::HIDE;
    Deactivate();
}

}  // namespace rivod
