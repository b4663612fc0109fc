/*
 * Switches between groups of scenes that scripts register under a number. Goto checks the request,
 * gathers the scenes of source, target and preloaded groups, and starts DoGoto, which covers the
 * screen, loads, waits for the script's contributor, collects memory and shows the target. One
 * switch runs at a time, guarded by m_bIsBusy. Hooks run in the middle of it and may call
 * ClearScene, so a counter tells the routine when its state has been swept away.
 */
#include "scenes/scheduler/scene_scheduler_impl.h"

#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/core/time.h"
#include "framework/lua/lua_manager.h"
#include "resources/bundles/asset_bundle_module.h"

namespace rivod {
namespace {

using namespace engine;

/// Holds the place of the active scene from ClearScene to the end of the next switch.
constexpr const char* TEMP_SCENENAME = "_TEMPSCENE_";
constexpr double kCollectionInterval = 600;
/// After this many frames of waiting, the contributor's share of the progress is half full.
constexpr float kHalfwayCount = 30;

void ReleaseSceneBoundBundles() {
    if (const auto bundles = AssetBundleModule::GetInst()) {
        bundles->ReleaseDependenceOnChangeScene();
        bundles->CheckDelayRemoveAB();
    }
}

Routine CollectMemory() {
    // Scripts are collected first, so that assets which nothing but dead script objects referred
    // to can count as unused below.
    if (const auto lua = HostFramework::LuaManager::Current()) {
        lua->LuaGC();
        if (const auto state = lua->State()) state->Collect();
    }
    const std::shared_ptr<Operation> unloading = UnloadUnusedAssets();
    co_await unloading;
}

/// A script's error must not leave the switch half done.
void CallHook(ScriptFunctionRef hook) {
    // The hook is held by value, because it may call Goto, which replaces m_hooks.
    base::Guarded([&] { hook.CallIfSet(); });
}

}  // namespace

// The clock starts here, so in the interval mode the first collection waits a full interval too.
SceneSchedulerImpl::SceneSchedulerImpl(Component& host, SceneSchedulerGCMode gcMode)
    : m_host(host), m_gcMode(gcMode), m_fGCTime(Time::Realtime()) {}

void SceneSchedulerImpl::AddScene(int alias, const std::string& sceneName) {
    // Alias 0 is reserved: m_sCurrSceneAlias uses it for no scene shown yet.
    if (alias == 0 || sceneName.empty()) {
        return base::LogError("[SceneLoad] Invalid argument to add scene. alias={0}, sceneName={1}", alias, sceneName);
    }
    Bundle& bundle = m_kSceneBundles[alias];
    if (!bundle) bundle = std::make_shared<SceneBundle>();
    // Loaders are shared by name, so a scene registered under two aliases is loaded once.
    SceneBundle::Loader& loader = m_kSceneLoaders[sceneName];
    if (!loader) loader = std::make_shared<SceneLoader>(sceneName);
    bundle->Add(loader);
}

Handle<SceneObject> SceneSchedulerImpl::Find(std::string_view path) const {
    for (const auto& [name, loader] : m_kSceneLoaders) {
        if (const auto found = loader->Find(path)) return found;
    }
    return {};
}

void SceneSchedulerImpl::ClearScene() {
    // StopAllRoutines can't cut short a DoGoto whose hook is calling this very method. The changed
    // count makes it leave at its next check.
    ++m_clearCount;
    Scene placeholder = Scenes::Find(TEMP_SCENENAME);
    if (!placeholder.IsValid()) placeholder = Scenes::CreateEmpty(TEMP_SCENENAME);
    // The placeholder becomes active before the real scenes are unloaded, so the active scene is
    // not one of those going away.
    if (!Scenes::SetActive(placeholder)) base::LogError("Fail to create temp scene");

    for (const SceneBundle::Loader& loader : m_kSceneLoaders.Values()) loader->UnloadScene();
    m_host.StopAllRoutines();
    LoadingManager::Abort();
    m_kSceneBundles.Clear();
    m_kSceneLoaders.Clear();
    m_sCurrSceneAlias = 0;
    m_bIsBusy = m_inLoading = m_gcFlag = false;
}

void SceneSchedulerImpl::Goto(int alias, ScriptHooks hooks, float contributorRatio) {
    // Taken over before the checks, so a call refused as busy still replaces the hooks and the
    // ratio of the switch under way.
    m_hooks = std::move(hooks);
    m_fProgressContributorRatio = contributorRatio;
    if (m_bIsBusy) {
        return base::LogWarning("[SceneLoad] Scene({0}) is loading... you can NOT go to the specified scene({1})",
                                m_sCurrSceneAlias, alias);
    }
    if (alias == m_sCurrSceneAlias) return base::LogWarning("[SceneLoad] Scene({0}) is the current scene.", alias);

    const bool collects = DecideOnCollection();
    const Bundle target = RequireBundle(alias, "to");
    if (!target) return;
    const Bundle source =
        m_sCurrSceneAlias == 0 ? std::make_shared<SceneBundle>() : RequireBundle(m_sCurrSceneAlias, "from");
    if (!source) return;

    m_gcFlag = collects;
    m_bIsBusy = true;
    // Kept in a member because the bundle must outlive its own LoadScene routine.
    m_kLoadingScene = MakeLoadingScene(*source, *target);
    m_host.StartRoutine(DoGoto(alias, target));
}

// ForceGC matters in the ALWAYS mode alone. In the interval mode, a scheduler made at 100 refuses
// at 650 and agrees at 701 if NeedGC is set, and the next interval then counts from 701.
bool SceneSchedulerImpl::DecideOnCollection() {
    if (m_gcMode == SceneSchedulerGCMode::ALWAYS) return NeedGC || ForceGC;
    if (m_gcMode == SceneSchedulerGCMode::ON_CHANGE_SCENE) return NeedGC;
    const double now = Time::Realtime();
    if (!NeedGC || now <= m_fGCTime + kCollectionInterval) return false;
    base::Log("[SceneSchedulerGCMode.TIME_INTERVAL GC]{0},{1}", static_cast<float>(m_fGCTime), static_cast<float>(now));
    m_fGCTime = now;
    return true;
}

SceneSchedulerImpl::Bundle SceneSchedulerImpl::RequireBundle(int alias, std::string_view role) const {
    Bundle bundle = BundleOf(alias);
    if (!bundle) base::LogError("[SceneLoad] {0}-scene({1}) is undefined", role, alias);
    return bundle;
}

SceneBundle SceneSchedulerImpl::MakeLoadingScene(const SceneBundle& source, const SceneBundle& target) const {
    SceneBundle all;
    all.AddAll(source);
    all.AddAll(target);
    for (const auto& [alias, bundle] : m_kSceneBundles) {
        if (bundle->NeedPreload) all.AddAll(*bundle);
    }
    return all;
}

Routine SceneSchedulerImpl::DoGoto(int alias, Bundle target) {
    // Checked after each call that can run scripts or scene code, before any state is touched
    // again.
    const auto wasCleared = [this, count = m_clearCount] { return count != m_clearCount; };

    const bool cached = m_kLoadingScene.IsLoaded();
    bool ready = IsContributorReady();
    if (wasCleared()) co_return;
    const bool needsLoading = !cached || !ready;
    const LoadingManager screen{needsLoading ? DisplayLoadingType::Scene : DisplayLoadingType::Fade, FadeDuration};
    m_iProgressCount = 0;
    m_inLoading = true;

    // A cached switch with NeedLoading on, KeepLoading off and no bundles loading goes uncovered.
    bool covered = (NeedLoading && (!cached || KeepLoading)) || IsLoadingBundles();
    if (covered) co_await screen.Start();
    while (IsLoadingBundles()) co_await NextFrame{};

    m_kLoadingScene.SetVisible(false);
    if (needsLoading) {
        co_await m_kLoadingScene.LoadScene();
        co_await NextFrame{};
    }
    CallHook(m_hooks.onStart);
    if (wasCleared()) co_return;
    if (m_gcFlag) ReleaseSceneBoundBundles();

    // Asks once per frame. The count feeds GetLoadProgress, so the bar keeps moving though the
    // contributor reports no figure.
    while (!ready) {
        ++m_iProgressCount;
        ready = IsContributorReady();
        if (wasCleared()) co_return;
        if (!ready) co_await NextFrame{};
    }
    if (NeedGC) {
        co_await NextFrame{};
        // Used up by this switch; m_gcFlag has carried the decision since Goto.
        NeedGC = false;
    }
    if (m_gcFlag) co_await CollectMemory();

    // Bundles may have begun loading since the first check. The exchange starts the screen now
    // unless it is already up, and marks it for Complete.
    if (IsLoadingBundles() && !std::exchange(covered, true)) co_await screen.Start();
    while (IsLoadingBundles()) {
        ++m_iProgressCount;
        co_await NextFrame{};
    }

    ShowTarget(alias, *target);
    if (wasCleared()) co_return;
    // Runs as a routine of its own, so onComplete doesn't wait for the screen to clear.
    if (covered) m_host.StartRoutine(screen.Complete());
    m_gcFlag = m_inLoading = false;
    // The switch still counts as busy here, so a Goto from this hook is refused.
    CallHook(m_hooks.onComplete);
    if (wasCleared()) co_return;
    m_sCurrSceneAlias = alias;
    m_bIsBusy = false;
    m_hooks = {};
}

/// One that fails counts as ready, or the loading screen would stay for ever.
bool SceneSchedulerImpl::IsContributorReady() const {
    // A copy, since the script may replace m_hooks during the call.
    const ScriptFunctionRef contributor = m_hooks.contributor;
    bool ready = true;
    if (contributor) {
        base::Guarded([&] {
            const auto answer = contributor.Call<script::Variant>(std::vector<std::string>{""});
            // A boolean counts as it is. Of other answers, nil means not ready and anything else
            // means ready.
            ready = answer.AsBoolean().value_or(!answer.IsNil());
        });
    }
    return ready;
}

float SceneSchedulerImpl::GetLoadProgress() const {
    // The share climbs towards 1 without reaching it: 0 frames give 0, 30 give 0.5 and 90 give
    // 0.75. With the scenes at 1, a share of 0.5 and a ratio of 0.2, the result is 0.9.
    const float contributed = 1 - kHalfwayCount / (static_cast<float>(m_iProgressCount) + kHalfwayCount);
    return LerpUnclamped(m_kLoadingScene.LoadProgress(), contributed, m_fProgressContributorRatio);
}

void SceneSchedulerImpl::ShowTarget(int alias, const SceneBundle& target) {
    m_kLoadingScene.HideAllBut(target);
    target.SetVisible(true);
    if (!target.MainScene || !target.MainScene->MakeActive()) {
        base::LogError("[SceneLoad] Scene({0}) has no main scene to make active", alias);
    }
    // Comes last, after the main scene has had its chance to take over as the active one.
    Scenes::Unload(Scenes::Find(TEMP_SCENENAME));
}

}  // namespace rivod
