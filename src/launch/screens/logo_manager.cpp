/*
 * Runs the start of the launcher scene: it applies the saved graphics level, then shows the logo
 * for three seconds or goes straight on, and both ways end in WakeResourceUpdate. The shared Logo
 * service holds the first-run flag and the panel's handle, so they don't depend on the life of one
 * LogoManager.
 */
#include "launch/screens/logo_manager.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "framework/device/device_tool.h"
#include "launch/config/launch_json.h"
#include "resources/game_setting.h"
#include "ui/panels/panel_manager.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

constexpr float kLogoSeconds = 3;
constexpr int kDefaultGraphicLevel = 2;

// Were isFirst a member of LogoManager, each new manager would start with true and show the logo
// again.
struct Logo {
    bool isFirst = true;
    engine::Handle<UI_Logo_Panel> panel;
};

// Without a saved setting nothing is applied. A setting that lacks "GraphicLevel" gets the
// default, 2.
void ApplySavedGraphicLevel() {
    const bool saved = GameSetting::Exists();
    base::Log("===> LogoManager start PlayerPrefsX GameSetting {0}", saved);
    if (!saved) return;
    base::Log("===> LogoManager start GameSetting: {0}", GameSetting::Text());
    const base::Json setting = GameSetting::Read();
    const base::Json* member = setting.Find("GraphicLevel");
    const int level = member ? launch_json::ToInt(*member) : kDefaultGraphicLevel;
    base::Log("===> LogoManager start lv: {0}", level);
    DeviceTool::ApplyGraphicLevel(level);
}

}  // namespace

RIVOD_COMPONENT(LogoManager, "LogoManager");
RIVOD_COMPONENT(UI_Logo_Panel, "UI_Logo_Panel");

void LogoManager::Describe(engine::Fields<LogoManager>& fields) {
    fields.Add("resourceUpdate", &LogoManager::m_ResourceUpdate);
}

void LogoManager::OnStart() {
    UIManager::GetInst();
    // An unreadable setting must not keep the client from launching.
    base::Guarded(ApplySavedGraphicLevel);
    // Reads the flag and clears it in one step: the first start gets true and shows the logo,
    // later ones get false.
    if (std::exchange(engine::Service<Logo>().isFirst, false)) {
        ShowLogoPanel();
    } else {
        WakeResourceUpdate();
    }
}

void LogoManager::ShowLogoPanel() {
    HostFramework::PanelManager::CreatePanel("UIPrefab/UI_Logo_Panel", nullptr, true);
    // Also when the panel could not be made.
    StartRoutine(WaitLoginStart());
}

// The wait does not close the logo panel; that is left to UI_Logo_Panel::CloseUI.
engine::Routine LogoManager::WaitLoginStart() {
    co_await engine::Seconds{kLogoSeconds};
    WakeResourceUpdate();
}

void LogoManager::WakeResourceUpdate() {
    if (m_ResourceUpdate) m_ResourceUpdate->SetActive(true);
}

void UI_Logo_Panel::Describe(engine::Fields<UI_Logo_Panel>& fields) {
    // The animation's events are bound by these names, and all three end in the same empty
    // handler.
    for (const char* event : {"AnimationBegin", "AnimationEnd", "AnimationShow"}) {
        fields.Method(event, &UI_Logo_Panel::IgnoreAnimationEvent);
    }
}

engine::Handle<UI_Logo_Panel> UI_Logo_Panel::GetInst() {
    return engine::Service<Logo>().panel;
}

void UI_Logo_Panel::OnStart() {
    // Set at the start, not at creation, so GetInst doesn't give the panel until it has started.
    engine::Service<Logo>().panel = this;
    base::Log("Start International.");
    for (int i = 0; i < GetTransform()->ChildCount(); ++i) GetTransform()->Child(i)->Object()->SetActive(false);
}

void UI_Logo_Panel::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

}  // namespace rivod
