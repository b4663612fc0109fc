/*
 * Takes the client from a patch address to loaded bundles. A routine started by ABLoadMgrInit
 * opens the manifest, compares it with the store if the server or a gap calls for it, waits for
 * disk room and consent, downloads, and then preloads. The download is shared between two sides:
 * the routine adds names to m_ABDownloading and waits, while the late update of each frame takes
 * the arrived ones out and reports progress. A preload that succeeds leads to the completion
 * callback and the promotion, in that order; one that fails leads to a new launch.
 */
#include "launch/update/bundle_load_manager.h"

#include "base/log.h"
#include "engine/assets/manifest.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "framework/facade/my_component_ctrl.h"
#include "launch/config/debug_config.h"
#include "launch/config/notice_config.h"
#include "launch/screens/update_panel.h"
#include "launch/update/patch_source.h"
#include "launch/update/prompts.h"
#include "launch/update/resource_update_module.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/store/client_json.h"
#include "resources/store/local_store.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

constexpr std::size_t kMaxDownloadNum = 10;
constexpr std::int64_t kMegabyte = 1024 * 1024;

struct BundleStartUp {
    engine::Handle<BundleLoadManager> instance;
};

void Show(UIResUpdateStateEnum state, prompts::Text text) {
    ResourceUpdateModule::ChangeUIState(state);
    ResourceUpdateModule::SetUIText(prompts::Get(text));
}

/// Asks before a patch of a megabyte or more, when the operator has a notice for it.
engine::Routine AwaitConsent(const std::int64_t bytes) {
    NoticeConfig& notices = NoticeConfig::Instance();
    // A smaller patch, or an empty one, leaves before the screen's state or text is touched.
    if (bytes < kMegabyte) co_return;
    if (notices.CheckNoticeExist(NoticeInfoType::UpdateNotice)) {
        prompts::PausePictures();
        // A patch of 1,572,864 bytes is shown as 1.5.
        const float megabytes = static_cast<float>(bytes) / kMegabyte;
        // The button's callback holds its own share of the flag, so a press that comes after the
        // routine was stopped still writes to live memory.
        const auto agreed = std::make_shared<bool>(false);
        const auto agree = [agreed](engine::Handle<engine::SceneObject>) { *agreed = true; };
        // If the notice can't be shown, the loop below is skipped and the patch goes on without an
        // answer.
        const bool shown = notices.ShowNoticeUI(NoticeInfoType::UpdateNotice, agree,
                                                base::Format(prompts::Get(prompts::kUpdatingFiles), megabytes),
                                                base::Format("{0}", megabytes), false);
        while (shown && !*agreed) co_await engine::NextFrame{};
        prompts::ResumePictures();
    }
    Show(UIResUpdateStateEnum::ResUpdating, prompts::kUpdating);
}

/// Holds the patch back while the store's disk has less room than files.txt claims for it, which the player is told.
/// Each bundle stops at its size there, so the patch can't take more.
engine::Routine AwaitRoom(const std::int64_t bytes) {
    // The room is measured again after every OK, so a player who frees space meanwhile gets
    // through without a restart.
    for (;;) {
        std::error_code error;
        // The folder has to exist first, since the space of a missing path can't be asked. An
        // error here is overwritten by the next call, whose own error lets the patch proceed
        // unmeasured.
        std::filesystem::create_directories(store::StoreFolder(), error);
        const std::filesystem::space_info space = std::filesystem::space(store::StoreFolder(), error);
        if (error || bytes <= static_cast<std::int64_t>(space.available)) co_return;
        base::LogError("[AssetBundleLoad]the patch needs {0} bytes, and {1} are free", bytes, space.available);
        co_await prompts::AwaitOk(prompts::Get(prompts::kCannotUpdate));
    }
}

}  // namespace

RIVOD_COMPONENT(BundleLoadManager, "BundleLoadManager");

engine::Handle<BundleLoadManager> BundleLoadManager::GetInst() {
    auto& instance = engine::Service<BundleStartUp>().instance;
    if (!instance) instance = MyComponentCtrl::Attach<BundleLoadManager>("_BundleLoadManager", false, {}, true, true);
    return instance;
}

// Cancelling first keeps two start-ups from sharing the same lists and counters.
void BundleLoadManager::ABLoadMgrInit(base::Action<> onLoaded) {
    Cancel();
    StartRoutine(Initialize(std::move(onLoaded)));
}

// Leaves m_IsBundleInitOk alone, so a client that has started once still reports so.
void BundleLoadManager::Cancel() {
    StopAllRoutines();
    ResetDownload();
    if (const auto bundles = AssetBundleModule::GetInst()) bundles->Downloads().Clear();
}

void BundleLoadManager::ResetDownload() {
    m_patchABPaths.clear();
    m_ABDownloading.clear();
    m_finishedBytes = 0;
    m_progress = PatchProgress();
}

// The callback is taken by value because it must live in the routine's frame across the waits; a
// reference could dangle after the first one.
engine::Routine BundleLoadManager::Initialize(const base::Action<> onLoaded) {
    BundleSources& sources = BundleSources::Current();
    const auto update = ResourceUpdateModule::GetInst();
    if (!update) sources.UsePackageOnly();
    const bool mini = update && ResourceUpdateModule::IsMiniClient();
    const bool fromServer = sources.IsServerNew() || mini;
    const std::string url = update ? update->Url() : engine::Application::StreamingAssetsPath();
    if (fromServer) co_await patch_source::TryDownloadFileTxt(url);

    AssetBundleModule::Initialize(url, DebugConfig::Instance().GetConfigType());
    // There is no time limit here: the start-up stays in this loop until the manifest object
    // exists.
    const auto bundles = AssetBundleModule::GetInst();
    while (!bundles->AssetBundleManifestObject()) co_await engine::NextFrame{};
    const auto manifest = bundles->AssetBundleManifestObject();
    if (sources.DataLoadMode() == DataLoadModeEnum::SPathABMode) sources.CheckLocalPathABFileList(*manifest);
    co_await engine::EndOfFrame{};

    // Missing bundles bring a client here even when the server has nothing new.
    if (fromServer || sources.HasMissingBundles()) {
        // Not the unpacking's text under the size prompt.
        Show(UIResUpdateStateEnum::ResUpdating, prompts::kUpdating);
        const Patch patch = sources.CheckPatchABFileDiff(*manifest, mini);
        // Recorded before the two waits, so NeedsPatch already answers for these bundles while the
        // player is still being asked.
        PreDownLoadPatchAB(patch);
        co_await AwaitRoom(patch.bytes);
        co_await AwaitConsent(patch.bytes);
        co_await TryDownLoadPatchAB();
        // A launch that ends during the download never reaches this call.
        sources.SetPatchFileListToDPath(patch);
    }
    Show(UIResUpdateStateEnum::LoadResource, prompts::kLoading);
    if (sources.ClientVersionType() != ClientVersionNewType::SPathNew)
        base::Guarded(LocalStore::CopyFilsTextToFilesTextVerity);
    // The patch list is emptied before the preload, so that NeedsPatch no longer holds for bundles
    // that have just arrived.
    ResetDownload();

    const base::Action<bool> finish = [this, onLoaded](bool preloaded) {
        if (preloaded) return Finish(onLoaded);
        // The store may hold what a lying server gave. The launch again compares it with the server's files.txt,
        // so that a mended server mends it; a package at fault brings this box again.
        ResourceUpdateModule::NoteFailedStart(true);
        // Finish is not called on this branch, so nothing is promoted and m_IsBundleInitOk keeps
        // its value.
        prompts::PausePictures();
        prompts::ShowOk(prompts::Get(prompts::kReinstall), [] {
            prompts::ResumePictures();
            if (const auto update = ResourceUpdateModule::GetInst()) update->LaunchAgain();
        });
    };
    co_await bundles->PreloadOnStart(finish);
}

void BundleLoadManager::Finish(const base::Action<>& onLoaded) {
    // Guarded, so that a failing callback doesn't keep the promotion below from running.
    base::Guarded(onLoaded);
    if (ResourceUpdateModule::GetInst()) {
        const bool promoted = base::Guarded([] { LocalStore::Current().RefreshDPathManifestFileAndClientJson(); });
        // Not earlier: a mini client that is killed before its manifest is in place must patch again.
        if (promoted) ResourceUpdateModule::SetMiniClient(false);
        // Runs even if the promotion failed. Without a readable version file, the client keeps the
        // version and server address it had.
        if (auto config = store::LoadVersionFileFromCacheJsonFile()) {
            Client::SetClientVersionAndFileServerUrl(std::move(*config));
        }
    }
    // Set last, so whoever sees it true knows that the callback and the promotion have had their
    // turn.
    m_IsBundleInitOk = true;
}

void BundleLoadManager::PreDownLoadPatchAB(const Patch& patch) {
    // Has to come first, because it would wipe the list and the progress set below.
    ResetDownload();
    m_patchABPaths = patch.bundles;
    m_progress = PatchProgress(patch.bytes);
}

// Compares exact names. A variant name must be mapped first, as NeedsPatch does.
bool BundleLoadManager::CheckIsDownloadPatchABFile(const std::string& bundle) const {
    return std::ranges::find(m_patchABPaths, bundle) != m_patchABPaths.end();
}

bool BundleLoadManager::NeedsPatch(std::string_view bundle) const {
    // With no patch pending the answer needs neither the module nor its catalog, so this also
    // works before they exist.
    if (m_patchABPaths.empty()) return false;
    const BundleCatalog& catalog = AssetBundleModule::GetInst()->Catalog();
    const std::string name = catalog.RemapVariantName(bundle);
    const auto isPatched = [this](const std::string& one) { return CheckIsDownloadPatchABFile(one); };
    // If bundle A depends on B and only B is in the patch, the answer for A is true.
    return isPatched(name) || std::ranges::any_of(catalog.AllDependencies(name), isPatched);
}

// Must not run during a patch: emptying m_ABDownloading would let TryDownLoadPatchAB pass its
// waits before the bundles are in. Without an open manifest the result is empty and an error is
// logged.
std::vector<std::string> BundleLoadManager::PreLoadAllAb() {
    ResetDownload();
    const auto bundles = AssetBundleModule::GetInst();
    if (bundles && bundles->AssetBundleManifestObject()) return bundles->AssetBundleManifestObject()->AllBundles();
    base::LogError("AssetBundleManager.GetAllAssetBundles Error: m_abPaths = null");
    return {};
}

engine::Routine BundleLoadManager::TryDownLoadPatchAB() {
    LocalStore::Current().RemoveDrafts();
    // A copy, because ResetDownload may clear the member while this loop is suspended.
    const std::vector<std::string> patch = m_patchABPaths;
    for (const std::string& bundle : patch) {
        AssetBundleModule::GetInst()->Downloads().DownLoadAssetBundle(bundle);
        // The tenth entry makes the loop wait, so an eleventh bundle starts only after
        // DownloadingUpdate has removed one.
        m_ABDownloading.push_back(bundle);
        while (m_ABDownloading.size() >= kMaxDownloadNum) co_await engine::NextFrame{};
    }
    while (!m_ABDownloading.empty()) co_await engine::NextFrame{};
}

void BundleLoadManager::DownloadingUpdate() {
    if (m_ABDownloading.empty()) return;
    const BundleDownloads& downloads = AssetBundleModule::GetInst()->Downloads();
    // Counted from zero every frame, while m_finishedBytes accumulates. A bundle moves from one
    // sum to the other in a single pass, so it is never counted in both.
    std::int64_t inFlight = 0;
    std::erase_if(m_ABDownloading, [&](const std::string& bundle) {
        // A bundle that the file list doesn't know counts as 0 bytes: it is still waited for, but
        // adds nothing to the progress.
        const std::int64_t size = LocalStore::Current().Files().Size(bundle).value_or(0);
        // A true answer is taken to mean that the bundle has arrived, and drops it from the list.
        const bool finished = downloads.IsInDownLoadList(bundle);
        if (finished) {
            base::Log(">>>CheckNeedLoadOtherAB {0} Loaded finished!", bundle);
            m_finishedBytes += size;
        } else {
            // At a fraction of 0.25, a bundle of 4,000,000 bytes adds 1,000,000. The product is
            // made in double because a float can't hold every whole number above 16,777,216.
            inFlight += static_cast<std::int64_t>(static_cast<double>(size) * downloads.GetDownLoadFileInfo(bundle));
        }
        return finished;
    });

    const auto report = m_progress.Update(engine::Time::Realtime(), m_finishedBytes + inFlight);
    // Without a new report the text on the screen stays as it is.
    if (!report) return;
    base::Log("allSpeed:{0},downloaded_size:{1},downloading_size:{2}", report->speed, m_finishedBytes, inFlight);
    if (m_progress.Fraction() < 1) {
        ResourceUpdateModule::SetUIText(base::Format(prompts::Get(prompts::kUpdatingFiles), report->size),
                                        report->speed);
    } else {
        ResourceUpdateModule::SetUIText(prompts::Get(prompts::kLoading));
    }
}

}  // namespace rivod
