#pragma once

#include "base/ordered_map.h"
#include "scenes/scheduler/loading_manager.h"
#include "scenes/scheduler/scene_loader.h"
#include "scenes/scheduler/scene_scheduler_native.h"

namespace rivod {

/// The registered scenes and the switch between them. SceneSchedulerNative is its face, and runs its routines.
class SceneSchedulerImpl {
public:
    struct ScriptHooks {
        ScriptFunctionRef onStart;
        ScriptFunctionRef onComplete;
        ScriptFunctionRef contributor;
    };

    SceneSchedulerImpl(engine::Component& host, SceneSchedulerGCMode gcMode);

    void AddScene(int alias, const std::string& sceneName);
    /// Null for an alias that is not registered.
    std::shared_ptr<SceneBundle> BundleOf(int alias) const { return m_kSceneBundles.Get(alias); }
    engine::Handle<engine::SceneObject> Find(std::string_view path) const;
    void ClearScene();

    void Goto(int alias, ScriptHooks hooks, float contributorRatio);
    float GetLoadProgress() const;
    bool IsBusy() const { return m_bIsBusy; }
    bool InLoading() const { return m_inLoading; }
    bool GCFlag() const { return m_gcFlag; }

    float FadeDuration = 0.5f;
    bool NeedLoading = true;
    bool KeepLoading = false;
    bool ForceGC = false;
    /// The next switch takes this request, whether or not it then collects.
    bool NeedGC = false;

private:
    using Bundle = std::shared_ptr<SceneBundle>;

    bool DecideOnCollection();
    Bundle RequireBundle(int alias, std::string_view role) const;
    SceneBundle MakeLoadingScene(const SceneBundle& source, const SceneBundle& target) const;
    engine::Routine DoGoto(int alias, Bundle target);
    bool IsContributorReady() const;
    void ShowTarget(int alias, const SceneBundle& target);

    engine::Component& m_host;
    base::OrderedMap<int, Bundle> m_kSceneBundles;
    base::OrderedMap<std::string, SceneBundle::Loader> m_kSceneLoaders;
    int m_sCurrSceneAlias = 0;
    /// Counts the calls of ClearScene, so that a switch notices one made by a script that it has called.
    int m_clearCount = 0;

    SceneSchedulerGCMode m_gcMode;
    double m_fGCTime;

    bool m_bIsBusy = false;
    bool m_inLoading = false;
    bool m_gcFlag = false;
    SceneBundle m_kLoadingScene;
    ScriptHooks m_hooks;
    float m_fProgressContributorRatio = 0;
    /// The frames spent waiting for the contributor, and for bundles at the end.
    int m_iProgressCount = 0;
};

}  // namespace rivod
