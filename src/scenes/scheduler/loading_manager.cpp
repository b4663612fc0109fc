/*
 * Covers the screen during a scene switch, either with a loading panel over an empty scene or with
 * a fade to black and back. Start and Complete each hand out a routine for the chosen kind. The
 * panel's state lives in a service shared by all switches, so a panel that arrives late can still
 * be matched against what is wanted now. Waits for a panel or a fade are bounded, so a lost
 * callback can't block the switch.
 */
#include "scenes/scheduler/loading_manager.h"

#include "framework/helpers/util.h"
#include "resources/bundles/asset_bundle_module.h"
#include "ui/panels/fade_panel.h"
#include "ui/panels/message_box.h"
#include "ui/panels/panel_manager.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using namespace engine;
using HostFramework::PanelManager;

/// How long past its time a fade may stay silent before it counts as lost.
constexpr float kFadeGrace = 1;

/// It outlives a switch that is stopped, or that overlaps the next.
struct LoadingPanel {
    Handle<SceneObject> object;
    // Set when a panel is requested and reset by Abort, so OnPanelArrived knows whether a late
    // panel may stay.
    bool isWanted = false;
};

void CloseFade() {
    if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
}

bool IsCurrent(const std::shared_ptr<UI_FadeInOut_Manager>& fade) {
    return UI_FadeInOut_Manager::IsExist() && UI_FadeInOut_Manager::GetInst() == fade;
}

Routine Fade(std::shared_ptr<UI_FadeInOut_Manager> fade, bool toBlack, float seconds) {
    // Shared with the callback, which may still fire after this routine has given up and gone.
    const auto done = std::make_shared<bool>(false);
    const base::Action<> markDone = [done] { *done = true; };
    toBlack ? fade->FadeIn(seconds, nullptr, markDone) : fade->FadeOut(seconds, nullptr, markDone);
    // A fade of 0.5 gets 1.5 seconds in all. Frames in which bundles load don't count against it,
    // and a fade that was closed or replaced ends the wait at once.
    for (float left = seconds + kFadeGrace; !*done && left > 0 && IsCurrent(fade);) {
        co_await NextFrame{};
        if (!IsLoadingBundles()) left -= Time::Delta();
    }
}

Routine FadeToBlack(float seconds) {
    CloseFade();
    const auto fade = UI_FadeInOut_Manager::GetInst();
    co_await Fade(fade, true, seconds);
}

Routine FadeBack(float seconds) {
    const auto fade = UI_FadeInOut_Manager::GetInst();
    co_await Fade(fade, false, seconds);
    // By now the fade may be that of the next switch.
    if (IsCurrent(fade)) fade->CloseUI();
}

void OnPanelArrived(Handle<SceneObject> object) {
    LoadingPanel& panel = Service<LoadingPanel>();
    if (!panel.isWanted) return PanelManager::ClosePanelUI(object);
    panel.object = object;
}

Routine ShowLoadingScene() {
    const Scene left = Scenes::Find(LoadingManager::LOADING_SCENENAME);
    Scenes::SetActive(left.IsValid() ? left : Scenes::CreateEmpty(LoadingManager::LOADING_SCENENAME));
    UI_MessageBox_Manager::GetInst().CloseUI();

    LoadingPanel& panel = Service<LoadingPanel>();
    panel.isWanted = true;
    // A panel left by an earlier switch serves again.
    if (panel.object) co_return;
    PanelManager::CreatePanel("UI_Loading_Panel", &OnPanelArrived);
    while (!panel.object && IsLoadingBundles()) co_await NextFrame{};
}

Routine RemoveLoadingScene() {
    Scenes::Unload(Scenes::Find(LoadingManager::LOADING_SCENENAME));
    LoadingManager::Abort();
    UIManager::Reset();
    co_return;
}

}  // namespace

bool IsLoadingBundles() {
    const auto bundles = AssetBundleModule::GetInst();
    return bundles && bundles->IsLoadingAB();
}

// The duration is copied into the routine, which therefore may outlive this object. The same holds
// for Complete.
Routine LoadingManager::Start() const {
    return LoadingType == DisplayLoadingType::Fade ? FadeToBlack(FadeDuration) : ShowLoadingScene();
}

Routine LoadingManager::Complete() const {
    return LoadingType == DisplayLoadingType::Fade ? FadeBack(FadeDuration) : RemoveLoadingScene();
}

void LoadingManager::Abort() {
    // The state is reset before the panel closes. A panel still on its way then finds isWanted
    // false and is closed on arrival.
    PanelManager::ClosePanelUI(std::exchange(Service<LoadingPanel>(), {}).object);
}

RIVOD_COMPONENT(UI_Loading_Update, "UI_Loading_Update");

void UI_Loading_Update::OnUpdate() {
    HostFramework::Util::CallMethod(Name(), "Update");
}

void UI_Loading_Update::OnDisable() {
    HostFramework::Util::CallMethod(Name(), "Close");
}

}  // namespace rivod
