/*
 * Forwards the game's static scene calls to one SceneSchedulerImpl, owned by the manager that is
 * currently live. OnCreate builds that object and publishes the manager; the static calls then
 * look the manager up afresh, so nothing here keeps a scheduler from one manager to the next.
 * Settings go straight into the scheduler's fields or into a registered bundle, while switching,
 * progress and full clearing are left to its own methods.
 */
#include "scenes/scheduler/scene_scheduler_native.h"

#include "framework/device/device_tool.h"
#include "scenes/common/live_instance.h"
#include "scenes/scheduler/scene_scheduler_impl.h"

namespace rivod {
namespace {

// Less memory means collecting more readily: High limits even requested passes by time, Medium
// collects on request, and any other level also when forced.
SceneSchedulerGCMode GCModeFor(DeviceLevel memory) {
    if (memory == DeviceLevel::High) return SceneSchedulerGCMode::TIME_INTERVAL;
    return memory == DeviceLevel::Medium ? SceneSchedulerGCMode::ON_CHANGE_SCENE : SceneSchedulerGCMode::ALWAYS;
}

}  // namespace

RIVOD_COMPONENT(SceneSchedulerNative, "SceneSchedulerNative");

SceneSchedulerNative::SceneSchedulerNative() = default;
SceneSchedulerNative::~SceneSchedulerNative() = default;

void SceneSchedulerNative::OnCreate() {
    // The scheduler exists before the manager is published, so whoever obtains the manager through
    // Instance can already use it.
    m_kScheduler = std::make_unique<SceneSchedulerImpl>(*this, GCModeFor(DeviceTool::MemoryLevel()));
    LiveInstance<SceneSchedulerNative>() = this;
}

engine::Handle<SceneSchedulerNative> SceneSchedulerNative::Instance() {
    return LiveInstance<SceneSchedulerNative>();
}

SceneSchedulerImpl& SceneSchedulerNative::Scheduler() {
    return *Instance()->m_kScheduler;
}

void SceneSchedulerNative::AddScene(int alias, const std::string& sceneName) {
    Scheduler().AddScene(alias, sceneName);
}

void SceneSchedulerNative::SetMainScene(int alias, const std::string& mainScene) {
    const auto bundle = Scheduler().BundleOf(alias);
    // The scene must already have been added to the alias: an unknown alias or name leaves the
    // earlier choice in place.
    if (const auto loader = bundle ? bundle->Find(mainScene) : nullptr) bundle->MainScene = loader;
}

void SceneSchedulerNative::SetPreloadScene(int alias) {
    if (const auto bundle = Scheduler().BundleOf(alias)) bundle->NeedPreload = true;
}

void SceneSchedulerNative::SetFadeDuration(float seconds) {
    Scheduler().FadeDuration = seconds;
}

void SceneSchedulerNative::SetNeedLoading(bool need, bool keep) {
    Scheduler().NeedLoading = need;
    Scheduler().KeepLoading = keep;
}

void SceneSchedulerNative::SetForceGC(bool force) {
    Scheduler().ForceGC = force;
}

void SceneSchedulerNative::NextGotoGC() {
    Scheduler().NeedGC = true;
}

void SceneSchedulerNative::Goto(int alias, ScriptFunctionRef onStart, ScriptFunctionRef onComplete,
                                ScriptFunctionRef contributor, float ratio) {
    Scheduler().Goto(alias, {std::move(onStart), std::move(onComplete), std::move(contributor)}, ratio);
}

bool SceneSchedulerNative::IsBusy() {
    return Scheduler().IsBusy();
}

float SceneSchedulerNative::GetLoadProgress() {
    return Scheduler().GetLoadProgress();
}

bool SceneSchedulerNative::IsInLoading() {
    // Testing Instance first makes the answer false when there is no manager, instead of reaching
    // Scheduler, which needs one.
    return Instance() && Scheduler().InLoading();
}

bool SceneSchedulerNative::IsGCInThisLoading() {
    return Instance() && Scheduler().GCFlag();
}

void SceneSchedulerNative::ClearScene() {
    Scheduler().ClearScene();
}

void SceneSchedulerNative::ClearScene(int alias) {
    if (const auto bundle = Scheduler().BundleOf(alias)) bundle->UnloadScene();
}

engine::Handle<engine::SceneObject> SceneSchedulerNative::Find(const std::string& path) {
    const auto found = Instance() ? Scheduler().Find(path) : nullptr;
    return found ? found : engine::SceneObject::Find(path);
}

}  // namespace rivod
