#pragma once

#include <cstdint>
#include <string>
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

    /// Ends a running start-up, without its completion.
    void Cancel();

private:
    void OnLateUpdate() override { DownloadingUpdate(); }

    engine::Routine Initialize(base::Action<> onLoaded);
    engine::Routine TryDownLoadPatchAB(Patch patch);
    void Finish(const base::Action<>& onLoaded);
    void DownloadingUpdate();
    void ResetDownload();

    /// Started, and not yet seen to finish.
    std::vector<std::string> m_ABDownloading;
    std::int64_t m_finishedBytes = 0;
    PatchProgress m_progress;
    bool m_IsBundleInitOk = false;
};

}  // namespace rivod
