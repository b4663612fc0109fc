// The module's operations on the local store: which copy to read, first-run unpacking and clearing the cache. They
// work without a module, except for the screens they update.
#include "launch/update/resource_update_module.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/util.h"
#include "launch/config/notice_config.h"
#include "launch/ports.h"
#include "launch/screens/update_panel.h"
#include "launch/update/package_unpacker.h"
#include "launch/update/prompts.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/client_json.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

using engine::Application;
using engine::Preferences;

// Holds the version code the store was prepared for, as text. Deleting it makes the store count as
// foreign.
constexpr std::string_view kVersionCodeKey = "VersionCodeOrBuildNumber";
constexpr std::string_view kMiniClientKey = "ThisisMiniClient";
/// In the store, so that clearing the cache forgets it with what it was about.
constexpr std::string_view kFailedStartMarker = "start_failed";

// Not written to the preferences as the mini client flag is, so it starts as false in each launch.
struct StoreModes {
    bool isIOSSPMode = false;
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

// Any one sign is enough: another version code, such as 12 saved and 13 installed, a missing
// verify list, or an archive left by an unpacking that was cut short.
bool CheckIsFirstRun() {
    return !IsStoreOfThisVersionCode() || !LocalStore::CheckDPathABFileExist(store::kVerifyList) ||
           PackageUnpacker::HasLeftArchives();
}

// Decides whether bundles can be read straight from the package. Outside Android the platform's
// folder in the package tells; on Android zipinfo.txt must be there and give 0 archives, so a
// missing file means ZipMode.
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

// Chooses between the package's version and the store's. A comparison of 0 or less favours the
// store, so a tie goes to it, but its lists and manifest must also pass their check; otherwise the
// package is taken. If the package's version can't be read, neither is.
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

// Used once the store is unpacked. It reads the version from the stored bundle instead of the JSON
// file and doesn't compare it with the package; if the check fails, the version chosen before
// stays in force.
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
    // A fraction of 20 entries out of 45 is shown as "44.44%".
    screen->SetText(prompts::Get(prompts::kUnpacking), base::Format("{0:F2}%", fraction * 100));
    screen->SetProcessBar(fraction);
}

engine::Routine UnZipAllFilesToDPath() {
    const auto screen = ResourceUpdateModule::Screen();
    // Without a zipinfo.txt the list is empty, and the unpacker ends at once as Unpacked.
    const ZipInfo info = ReadZipInfoFile().value_or(ZipInfo());
    // Clearing the cache removes this flag, so it is set again from the package whenever the store
    // is unpacked.
    if (info.fileCount == 1) ResourceUpdateModule::SetMiniClient(true);
    const std::string failure = prompts::Get(prompts::kReinstall);
    PackageUnpacker unpacker(info, &ShowUnpackProgress);
    for (;;) {
        screen->ChangeState(UIResUpdateStateEnum::FirstRunUnzip);
        screen->SetText(prompts::Get(prompts::kUnpacking));
        co_await unpacker.UnZipABFilesToDPath();
        // Only Failed repeats the loop. The next run starts from the first archive and writes over
        // the files already unpacked; a missing archive would still be missing, so that result
        // leaves the loop.
        if (unpacker.GetResult() != PackageUnpacker::Result::Failed) break;
        co_await prompts::AwaitOk(failure);
    }
    if (unpacker.GetResult() == PackageUnpacker::Result::ArchiveMissing) {
        screen->SetText("");
        prompts::PausePictures();
        prompts::ShowOk(failure);
    }
    screen->SetProcessBar(1);
    // Recorded only after the loop: a kill during the unpacking of a new version leaves no
    // matching code, and the next launch begins again.
    SaveBundleIdentifierVersionToPlayerPrefs();
    base::Guarded(LocalStore::CopyFilsTextToFilesTextVerity);
}

}  // namespace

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
    return engine::Service<StoreModes>().isIOSSPMode;
}

void ResourceUpdateModule::SetIOSSPMode(bool on) {
    engine::Service<StoreModes>().isIOSSPMode = on;
}

// The order matters. A store of another version code is deleted before anything is read from it,
// and both shared states are emptied before the version is read, because that reading fills them.
// The load mode is set last, as it decides whether the package's manifest can be read now.
void ResourceUpdateModule::ChooseLocalCopy() {
    CheckLocalBundleVersion();
    LocalStore::Current() = {};
    BundleSources& sources = BundleSources::Current() = {};
    base::Guarded(ReadLocalVersinFile);
    Client::SetChannelToLocateGroup(Client::Channel());

    sources.SetDataLoadMode(CheckIsSPathAB() ? DataLoadModeEnum::SPathABMode : DataLoadModeEnum::ZipMode);
    // The bundles are still inside archives here; ReadStore or PrepareStore loads the manifest
    // from the store later.
    if (IsZipMode()) return;
    sources.LoadSPathABManifestFile();
    // Only when the package is the newer copy: a store that was chosen keeps its own verify list.
    if (sources.ClientVersionType() == ClientVersionNewType::SPathNew) base::Guarded(LocalStore::SeedVerifyFromPackage);
}

void ResourceUpdateModule::ReadSPathVersinFile() {
    // Changes the client settings alone and leaves the version type in BundleSources as it was.
    if (auto packaged = PackagedVersion()) Client::SetClientVersionAndFileServerUrl(std::move(*packaged));
}

void ResourceUpdateModule::ReadStore() {
    BundleSources& sources = BundleSources::Current();
    if (IsZipMode()) {
        // Before a first run there is nothing usable to read; PrepareStore then unpacks the
        // archives and reads the store itself.
        if (!CheckIsFirstRun()) ReadUnpackedStore();
    } else if (sources.ClientVersionType() == ClientVersionNewType::DPathNew) {
        sources.LoadDPathABManifestFile();
    }
}

engine::Routine ResourceUpdateModule::PrepareStore() {
    if (!IsZipMode()) {
        // Nothing needs unpacking in this mode, but without the version code the next launch would
        // delete the store.
        SaveBundleIdentifierVersionToPlayerPrefs();
    } else if (CheckIsFirstRun()) {
        co_await UnZipAllFilesToDPath();
        ReadUnpackedStore();
    }
}

void ResourceUpdateModule::NoteFailedStart(bool failed) {
    // The marker's existence is the whole message, so it is written empty, and not again if it is
    // there. Errors of the file system are ignored, as a marker must not stop a launch.
    const std::filesystem::path marker = store::StoreFile(kFailedStartMarker);
    std::error_code ignored;
    if (!failed) {
        std::filesystem::remove(marker, ignored);
    } else if (!std::filesystem::exists(marker, ignored)) {
        base::Guarded([&] { base::WriteFileAtomically(marker, ""); });
    }
}

bool ResourceUpdateModule::HasFailedStart() {
    std::error_code ignored;
    return std::filesystem::exists(store::StoreFile(kFailedStartMarker), ignored);
}

void ResourceUpdateModule::DeleteLocalCache() {
    // This goes first, so that the next launch finishes a deletion that a kill cut short.
    Preferences::DeleteKey(kVersionCodeKey);
    // Guarded, so that a file that can't be deleted doesn't keep the notice versions and the mini
    // client flag from being cleared.
    base::Guarded([] { HostFramework::Util::CheckAndDeleteAllFilesInDir(store::StoreFolder()); });
    NoticeConfig::ClearNoticeVersion();
    SetMiniClient(false);
}

void ResourceUpdateModule::DeleteLocalCacheDialog(bool isLogin) {
    prompts::PausePictures();
    // The module is looked up when the player answers, not when the box opens, so nothing happens
    // if it was released in between. On the login road the cache is deleted here; on the other
    // RestartWithoutCache deletes it after stopping the update.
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

}  // namespace rivod
