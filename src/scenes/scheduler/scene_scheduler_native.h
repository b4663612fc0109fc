#pragma once

#include <memory>
#include <string>

#include "framework/facade/manager.h"
#include "script/values.h"

namespace rivod {

class SceneSchedulerImpl;

/// When a switch runs the collection pass: on request or when forced, on request only, or on request but at most
/// once in ten minutes.
enum class SceneSchedulerGCMode { ALWAYS, ON_CHANGE_SCENE, TIME_INTERVAL };

/// The one place through which the game changes its scenes. Scenes are registered under integer aliases; a switch
/// loads what is missing and unloads nothing, so the scenes that it leaves stay in memory, hidden.
///
/// Without the manager, Find and the two queries of the running switch still answer; the rest throws Error.
class SceneSchedulerNative : public Manager {
public:
    SceneSchedulerNative();
    ~SceneSchedulerNative() override;

    static engine::Handle<SceneSchedulerNative> Instance();

    /// Alias 0 means none. A scene may belong to several aliases.
    static void AddScene(int alias, const std::string& sceneName);
    /// Which of the alias's scenes becomes the engine's active one.
    static void SetMainScene(int alias, const std::string& mainScene);
    /// Has the alias loaded, hidden, along with every switch.
    static void SetPreloadScene(int alias);

    static void SetFadeDuration(float seconds);
    /// Whether a switch is covered, and whether it still is when all its scenes are loaded.
    static void SetNeedLoading(bool need, bool keep);
    static void SetForceGC(bool force);
    /// Asks the next switch for a collection pass.
    static void NextGotoGC();

    /// `onStart` runs when the scenes are loaded and `onComplete` when they are shown. In between, `contributor` is
    /// asked in every frame until it says true; it stands for `ratio` of the progress. Any of the three may be empty.
    /// They replace those of a running switch, even though the request is then refused.
    static void Goto(int alias, ScriptFunctionRef onStart, ScriptFunctionRef onComplete, ScriptFunctionRef contributor,
                     float ratio);
    /// True also while `onComplete` runs.
    static bool IsBusy();
    static float GetLoadProgress();
    static bool IsInLoading();
    static bool IsGCInThisLoading();

    /// Stops any switch, unloads every scene and forgets every alias.
    static void ClearScene();
    /// Unloads the alias's scenes; it stays registered.
    static void ClearScene(int alias);

    /// By a path from a root of any loaded scene, hidden ones too; failing that, among all active objects.
    static engine::Handle<engine::SceneObject> Find(const std::string& path);

private:
    static SceneSchedulerImpl& Scheduler();

    void OnCreate() override;

    std::unique_ptr<SceneSchedulerImpl> m_kScheduler;
};

}  // namespace rivod
