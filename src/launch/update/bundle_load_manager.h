#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "launch/update/patch_progress.h"
#include "resources/store/bundle_sources.h"

namespace rivod {

/// The bundle start-up: opens the store, downloads the patch if one is due, runs the preloads and promotes the new
/// manifest and version. Without a resource update it reads the package alone.
class BundleLoadManager : public engine::Component {
public:
    static engine::Handle<BundleLoadManager> GetInst();

    /// `onLoaded` runs after the preloads and before the promotion.
    void ABLoadMgrInit(base::Action<> onLoaded);
    /// True from the end of the first start-up on.
    bool IsBundleInitOk() const { return m_IsBundleInitOk; }
    /// The patch's progress, from 0 to 1.
    float LoadedProcess() const { return m_progress.Fraction(); }

    /// The bundles of the patch, from the question whether to download it until all have arrived.
    const std::vector<std::string>& PatchABPaths() const { return m_patchABPaths; }
    bool CheckIsDownloadPatchABFile(const std::string& bundle) const;
    /// Whether a bundle, or one that it depends on, is among them. Loaded now, it would fail or stay out of date.
    bool NeedsPatch(std::string_view bundle) const;

    /// Forgets the patch's counters, and gives every bundle of the main manifest.
    std::vector<std::string> PreLoadAllAb();
    /// Ends a running start-up, without its completion.
    void Cancel();

private:
    void OnLateUpdate() override { DownloadingUpdate(); }

    engine::Routine Initialize(base::Action<> onLoaded);
    void PreDownLoadPatchAB(const Patch& patch);
    engine::Routine TryDownLoadPatchAB();
    void Finish(const base::Action<>& onLoaded);
    void DownloadingUpdate();
    void ResetDownload();

    std::vector<std::string> m_patchABPaths;
    /// Started, and not yet seen to finish.
    std::vector<std::string> m_ABDownloading;
    std::int64_t m_finishedBytes = 0;
    PatchProgress m_progress;
    bool m_IsBundleInitOk = false;
};

}  // namespace rivod
