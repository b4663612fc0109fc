#include "launch/update/resource_update_module.h"

#include "base/log.h"
#include "engine/assets/scene_loading.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "engine/platform/crash_reports.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "framework/game/game_manager.h"
#include "framework/helpers/util.h"
#include "launch/config/notice_config.h"
#include "launch/ports.h"
#include "launch/screens/logo_manager.h"
#include "launch/screens/update_panel.h"
#include "launch/update/bundle_load_manager.h"
#include "launch/update/package_unpacker.h"
#include "launch/update/prompts.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/resource_manager.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/client_json.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using engine::Application;
using engine::Preferences;
using HostFramework::ResourceManager;

constexpr std::string_view kVersionCodeKey = "VersionCodeOrBuildNumber";
constexpr std::string_view kMiniClientKey = "ThisisMiniClient";
constexpr const char* kLoginScene = "Scenes_Login";

struct ResourceUpdate {
    engine::Handle<ResourceUpdateModule> instance;
    bool isIOSSPMode = false;
    bool isFirst = true;
};

bool IsZipMode() {
    return BundleSources::Current().DataLoadMode() == DataLoadModeEnum::ZipMode;
}

bool IsStoreOfThisVersionCode() {
    return Preferences::GetString(kVersionCodeKey) == std::to_string(Application::VersionCode());
}

void SaveBundleIdentifierVersionToPlayerPrefs() {
    Preferences::SetString(kVersionCodeKey, std::to_string(Application::VersionCode()));
}

bool CheckIsFirstRun() {
    return !IsStoreOfThisVersionCode() || !LocalStore::CheckDPathABFileExist(store::kVerifyList) ||
           PackageUnpacker::HasLeftArchives();
}

bool CheckIsSPathAB() {
    if (!Application::IsAndroid()) return std::filesystem::exists(store::PackageFile(store::PlatformName()));
    const auto info = ReadZipInfoFile();
    return info && info->fileCount == 0;
}

void TakeVersion(ClientConfig config, ClientVersionNewType type) {
    Client::SetClientVersionAndFileServerUrl(std::move(config));
    BundleSources::Current().SetClientVersionType(type);
}

void CheckLocalBundleVersion() {
    if (!IsStoreOfThisVersionCode()) ResourceUpdateModule::DeleteLocalCache();
}

/// Tells the player when it can't be read.
std::optional<ClientConfig> PackagedVersion() {
    auto packaged = store::LoadVersionFileFromLocalABFile();
    if (!packaged) prompts::ShowTip("<color=red>SPath lua_config_client can't find</color>");
    return packaged;
}

void ReadLocalVersinFile() {
    const auto packaged = PackagedVersion();
    if (!packaged) return;
    const auto stored = store::LoadVersionFileFromCacheJsonFile();
    if (stored && HostFramework::Util::VersionCompare(packaged->Version, stored->Version, 3) <= 0 &&
        LocalStore::Current().CheckListsAndManifest()) {
        TakeVersion(*stored, ClientVersionNewType::DPathNew);
    } else {
        TakeVersion(*packaged, ClientVersionNewType::SPathNew);
    }
}

void ReadDPathVersinFile() {
    const auto stored = store::LoadVersionFileFromCacheABFile();
    if (stored && LocalStore::Current().CheckListsAndManifest()) TakeVersion(*stored, ClientVersionNewType::DPathNew);
}

void ReadUnpackedStore() {
    ReadDPathVersinFile();
    BundleSources::Current().LoadDPathABManifestFile();
}

void ShowUnpackProgress(float fraction) {
    const auto screen = ResourceUpdateModule::Screen();
    screen->SetText(prompts::Get(prompts::kUnpacking), base::Format("{0:F2}%", fraction * 100));
    screen->SetProcessBar(fraction);
}

engine::Routine UnZipAllFilesToDPath() {
    const auto screen = ResourceUpdateModule::Screen();
    const ZipInfo info = ReadZipInfoFile().value_or(ZipInfo());
    if (info.fileCount == 1) ResourceUpdateModule::SetMiniClient(true);
    const std::string failure = prompts::Get(prompts::kReinstall);
    PackageUnpacker unpacker(info, &ShowUnpackProgress);
    for (;;) {
        screen->ChangeState(UIResUpdateStateEnum::FirstRunUnzip);
        screen->SetText(prompts::Get(prompts::kUnpacking));
        co_await unpacker.UnZipABFilesToDPath();
        if (unpacker.GetResult() != PackageUnpacker::Result::Failed) break;
        co_await prompts::AwaitOk(failure);
    }
    if (unpacker.GetResult() == PackageUnpacker::Result::ArchiveMissing) {
        screen->SetText("");
        prompts::PausePictures();
        prompts::ShowOk(failure);
    }
    screen->SetProcessBar(1);
    SaveBundleIdentifierVersionToPlayerPrefs();
    base::Guarded(LocalStore::CopyFilsTextToFilesTextVerity);
}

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
    if (const auto screen = std::exchange(module->m_UI_Ctrl, {})) screen->CloseUI();
    engine::Destroy(module->Object());
}

bool ResourceUpdateModule::IsMiniClient() {
    return Preferences::GetInt(kMiniClientKey) > 0;
}

void ResourceUpdateModule::SetMiniClient(bool mini) {
    if (mini) {
        Preferences::SetInt(kMiniClientKey, 1);
    } else {
        Preferences::DeleteKey(kMiniClientKey);
    }
}

bool ResourceUpdateModule::IsIOSSPMode() {
    return engine::Service<ResourceUpdate>().isIOSSPMode;
}

void ResourceUpdateModule::SetIOSSPMode(bool on) {
    engine::Service<ResourceUpdate>().isIOSSPMode = on;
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
    engine::KeepAcrossLoads(Object());
    StartRoutine(ShowLogin());
}

void ResourceUpdateModule::ChooseLocalCopy() {
    CheckLocalBundleVersion();
    LocalStore::Current() = {};
    BundleSources& sources = BundleSources::Current() = {};
    base::Guarded(ReadLocalVersinFile);
    Client::SetChannelToLocateGroup(Client::Channel());

    sources.SetDataLoadMode(CheckIsSPathAB() ? DataLoadModeEnum::SPathABMode : DataLoadModeEnum::ZipMode);
    if (IsZipMode()) return;
    sources.LoadSPathABManifestFile();
    if (sources.ClientVersionType() == ClientVersionNewType::SPathNew) base::Guarded(LocalStore::SeedVerifyFromPackage);
}

engine::Routine ResourceUpdateModule::ShowLogin() {
    if (std::exchange(engine::Service<ResourceUpdate>().isFirst, false)) {
        if (const auto load = engine::LoadSceneAsync(kLoginScene)) co_await load;
    } else {
        engine::LoadScene(kLoginScene);
    }
    ShowUpdate();
    co_await engine::NextFrame{};
    if (const auto logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
}

void ResourceUpdateModule::ShowUpdate() {
    const auto onCreated = [self = engine::Handle(this)](engine::Handle<engine::SceneObject> panel) {
        self->m_UI_Ctrl = panel->GetComponent<UI_ResUpdate_Panel_Update>();
        if (self->m_UI_Ctrl) self->m_UI_Ctrl->StartConnectServer();
    };
    HostFramework::PanelManager::CreatePanel("UIPrefab/UI_ResUpdate_Panel", onCreated, true);
}

void ResourceUpdateModule::ReadSPathVersinFile() {
    if (auto packaged = PackagedVersion()) Client::SetClientVersionAndFileServerUrl(std::move(*packaged));
}

void ResourceUpdateModule::ReadStore() {
    BundleSources& sources = BundleSources::Current();
    if (IsZipMode()) {
        if (!CheckIsFirstRun()) ReadUnpackedStore();
    } else if (sources.ClientVersionType() == ClientVersionNewType::DPathNew) {
        sources.LoadDPathABManifestFile();
    }
}

engine::Routine ResourceUpdateModule::PrepareStore() {
    if (!IsZipMode()) {
        SaveBundleIdentifierVersionToPlayerPrefs();
    } else if (CheckIsFirstRun()) {
        co_await UnZipAllFilesToDPath();
        ReadUnpackedStore();
    }
}

void ResourceUpdateModule::StartCheckABFile() {
    m_isDown = false;
    ResourceManager::GetInst()->LoadResource([self = engine::Handle(this)] {
        if (self) self->m_isDown = true;
    });
}

void ResourceUpdateModule::DeleteLocalCache() {
    // This goes first, so that the next launch finishes a deletion that a kill cut short.
    Preferences::DeleteKey(kVersionCodeKey);
    base::Guarded([] { HostFramework::Util::CheckAndDeleteAllFilesInDir(store::StoreFolder()); });
    NoticeConfig::ClearNoticeVersion();
    SetMiniClient(false);
}

void ResourceUpdateModule::DeleteLocalCacheDialog(bool isLogin) {
    prompts::PausePictures();
    const auto clear = [isLogin] {
        if (isLogin) {
            DeleteLocalCache();
            if (auto* login = engine::Port<LaunchLogin>::Find()) login->JumpToCheckUpdate();
        } else if (const auto module = GetInst()) {
            module->RestartWithoutCache();
        }
    };
    prompts::ShowOkCancel(prompts::Get(prompts::kClearCacheQuestion), clear, &prompts::ResumePictures);
}

void ResourceUpdateModule::StopUpdate() {
    StopAllRoutines();
    if (m_UI_Ctrl) m_UI_Ctrl->StopAllRoutines();
    BundleLoadManager::GetInst()->Cancel();
    ResourceManager::GetInst()->ForgetResourceLoad();
    m_isDown = false;
}

void ResourceUpdateModule::RestartWithoutCache() {
    StopUpdate();
    prompts::ClearAll();
    NoticeConfig::Instance().CloseNoticeUI();
    DeleteLocalCache();
    StartRoutine(Reset());
}

engine::Routine ResourceUpdateModule::Reset() {
    if (const auto game = HostFramework::GameManager::Current()) {
        co_await game->Reset();
    } else {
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
    if (!m_UI_Ctrl) return;
    StopUpdate();
    m_UI_Ctrl->StartConnectServer();
}

}  // namespace rivod
