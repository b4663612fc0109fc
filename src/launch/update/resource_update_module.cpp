/*
 * Drives the update from the module's creation to its release. Starting up picks the local copy,
 * loads the login scene and creates the update panel, and the panel's creation begins the connect
 * step. The ways to start over first stop what is running, then enter again at the connect or the
 * download step. The current module is found through a service, so the static operations can test
 * for it and do nothing when it is gone.
 */
#include "launch/update/resource_update_module.h"

#include "engine/assets/scene_loading.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "engine/platform/crash_reports.h"
#include "engine/platform/device.h"
#include "framework/game/game_manager.h"
#include "launch/config/notice_config.h"
#include "launch/ports.h"
#include "launch/screens/logo_manager.h"
#include "launch/screens/update_panel.h"
#include "launch/update/bundle_load_manager.h"
#include "launch/update/prompts.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/resource_manager.h"
#include "resources/store/client_json.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using engine::Application;
using HostFramework::ResourceManager;

constexpr const char* kLoginScene = "Scenes_Login";

// Kept outside the component, so that isFirst stays false for a module created after an earlier
// one was released.
struct ResourceUpdate {
    engine::Handle<ResourceUpdateModule> instance;
    bool isFirst = true;
};

}  // namespace

RIVOD_COMPONENT(ResourceUpdateModule, "ResourceUpdateModule");

engine::Handle<ResourceUpdateModule> ResourceUpdateModule::GetInst() {
    return engine::Service<ResourceUpdate>().instance;
}

engine::Handle<UI_ResUpdate_Panel_Update> ResourceUpdateModule::Screen() {
    const auto module = GetInst();
    return module ? module->m_UI_Ctrl : nullptr;
}

void ResourceUpdateModule::ChangeUIState(UIResUpdateStateEnum state) {
    if (const auto screen = Screen()) screen->ChangeState(state);
}

void ResourceUpdateModule::SetUIText(const std::string& description, const std::string& detail) {
    if (const auto screen = Screen()) screen->SetText(description, detail);
}

void ResourceUpdateModule::ReleaseModule() {
    const auto module = GetInst();
    if (!module) return;
    // The handle is emptied before the screen closes, so that Screen() no longer returns a screen
    // that is on its way out.
    if (const auto screen = std::exchange(module->m_UI_Ctrl, {})) screen->CloseUI();
    engine::Destroy(module->Object());
}

void ResourceUpdateModule::OnCreate() {
    engine::Service<ResourceUpdate>().instance = this;
    engine::Service<engine::CrashReports>().Start({.channel = base::Format("chan-{0}", Client::ChannelToLocateGroup()),
                                                   .version = Application::Version(),
                                                   .user = "unknown"});
    if (auto* login = engine::Port<LaunchLogin>::Find()) login->InitSDK();
}

void ResourceUpdateModule::OnStart() {
    engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
    ChooseLocalCopy();
    HostFramework::PanelManager::GetInst();
    // The login scene is loaded next, and without this the load would take the module and its
    // routine with it.
    engine::KeepAcrossLoads(Object());
    StartRoutine(ShowLogin());
}

engine::Routine ResourceUpdateModule::ShowLogin() {
    // The first module waits for the scene while frames go on; later ones load it with the direct
    // call.
    if (std::exchange(engine::Service<ResourceUpdate>().isFirst, false)) {
        if (const auto load = engine::LoadSceneAsync(kLoginScene)) co_await load;
    } else {
        engine::LoadScene(kLoginScene);
    }
    ShowUpdate();
    co_await engine::NextFrame{};
    // The logo goes a frame after the panel was requested, not before, so that it still covers the
    // change of scenes.
    if (const auto logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
}

void ResourceUpdateModule::ShowUpdate() {
    const auto onCreated = [self = engine::Handle(this)](engine::Handle<engine::SceneObject> panel) {
        self->m_UI_Ctrl = panel->GetComponent<UI_ResUpdate_Panel_Update>();
        if (self->m_UI_Ctrl) self->m_UI_Ctrl->StartConnectServer();
    };
    HostFramework::PanelManager::CreatePanel("UIPrefab/UI_ResUpdate_Panel", onCreated, true);
}

void ResourceUpdateModule::StartCheckABFile() {
    m_isDown = false;
    ResourceManager::GetInst()->LoadResource([self = engine::Handle(this)] {
        // The load may finish after the module has been released, hence the test of the handle.
        if (self) self->m_isDown = true;
    });
}

void ResourceUpdateModule::StopUpdate() {
    StopAllRoutines();
    if (m_UI_Ctrl) m_UI_Ctrl->StopAllRoutines();
    BundleLoadManager::GetInst()->Cancel();
    ResourceManager::GetInst()->ForgetResourceLoad();
    // Cleared last, after the load whose callback sets it has been dropped.
    m_isDown = false;
}

void ResourceUpdateModule::LaunchAgain() {
    StopUpdate();
    // Must follow StopUpdate, which stops all routines of this module and would end the reset too.
    StartRoutine(Reset());
}

// The update is stopped before the store is emptied, so that no routine of it goes on working with
// files being deleted. The deletion in turn comes before the reset, which chooses the local copy
// afresh from what is left.
void ResourceUpdateModule::RestartWithoutCache() {
    StopUpdate();
    prompts::ClearAll();
    NoticeConfig::Instance().CloseNoticeUI();
    DeleteLocalCache();
    StartRoutine(Reset());
}

engine::Routine ResourceUpdateModule::Reset() {
    // A running game manager does the whole clean-up itself. Without one, the bundles, the login
    // connection and the resource manager are reset here one by one.
    if (const auto game = HostFramework::GameManager::Current()) {
        co_await game->Reset();
    } else {
        // Resetting waits until no bundle is loading any more.
        if (const auto bundles = AssetBundleModule::GetInst()) {
            while (bundles->IsLoadingAB()) co_await engine::NextFrame{};
            bundles->AssetBundleModuleReset();
        }
        if (auto* login = engine::Port<LaunchLogin>::Find()) login->CloseConnection();
        ResourceManager::Reset();
    }
    // What was read from the store is gone with it.
    ChooseLocalCopy();
    if (m_UI_Ctrl) {
        m_UI_Ctrl->StartConnectServer();
    } else {
        // The game manager's reset has closed every panel.
        ShowUpdate();
    }
}

void ResourceUpdateModule::TryDownload() {
    if (m_UI_Ctrl) m_UI_Ctrl->StartReDownload();
}

void ResourceUpdateModule::ReDownload() {
    StopUpdate();
    TryDownload();
}

void ResourceUpdateModule::ReConnectServerAndDownload() {
    // Tested before anything is stopped: without a screen nothing could start the update again.
    if (!m_UI_Ctrl) return;
    StopUpdate();
    m_UI_Ctrl->StartConnectServer();
}

}  // namespace rivod
