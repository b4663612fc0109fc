/*
 * Holds the scene's dolls in a map by key and drives their timers. Removing a doll frees its key
 * at once, but one without an actor waits in a second list, which OnUpdate goes through until the
 * load has ended. ReleaseAll empties both.
 */
#include "characters/doll/scene_doll_base.h"

#include "engine/core/core.h"

namespace rivod {

using engine::Handle;
using GameBase::Timer;

RIVOD_COMPONENT(SceneDollBase, "SceneDollBase");

// Timers go first, so no pending action can meet a doll that has just been released.
void SceneDollBase::ReleaseAll() {
    m_kTimerMgr.Clear();
    ClearAllModeDoll();
    // A scene that is being left may be hidden before it could release these, and their models would show elsewhere.
    for (const Handle<DollControl> doll : std::exchange(m_DollCtrlRemoveList, {})) {
        if (doll) doll->Release();
    }
}

// Gives back no handle, so the caller cannot cancel this one timer.
void SceneDollBase::SetDelayTimeCallback(float delay, base::Action<> action) {
    m_kTimerMgr.Wait(delay, std::move(action));
}

std::shared_ptr<Timer> SceneDollBase::SetCDTimeCallback(float interval, base::Action<> action) {
    return m_kTimerMgr.Wait(0, Timer::kUnlimited, interval, std::move(action));
}

void SceneDollBase::SetCDTimeCallbackWithDelay(float delay, float interval, base::Action<> action) {
    m_kTimerMgr.Wait(delay, Timer::kUnlimited, interval, std::move(action));
}

// Removal follows the timers, so a doll that an action puts on the list is looked at in the same
// frame.
void SceneDollBase::OnUpdate() {
    m_kTimerMgr.OnUpdate(engine::Time::Delta());
    UpdateRemoveDoll();
}

void SceneDollBase::OnDestroy() {
    if (!engine::Runtime::Current().IsQuitting()) ReleaseAll();
}

Handle<DollControl> SceneDollBase::FindDoll(const std::string& nodeName) const {
    const Handle<DollControl> doll = m_DollCtrlDic.Get(nodeName + kDollSuffix);
    return doll && doll->DollObj() ? doll : nullptr;
}

Handle<DollControl> SceneDollBase::AddModelDoll(DollOptions options) {
    // The search must come before the suffix is added, because FindDoll adds it too: "hero" is
    // looked up as "hero_doll", and in the other order it would be "hero_doll_doll".
    if (const Handle<DollControl> present = FindDoll(options.nodeName)) return present;
    options.nodeName += kDollSuffix;
    return m_DollCtrlDic.Set(options.nodeName, DollControl::CreateDoll(options));
}

Handle<DollControl> SceneDollBase::AddModelDollAsync(DollOptions options, DollControl::LoadedAction onLoaded,
                                                     const DollControl::LoadedAction& setUp) {
    // For a doll that is present already, only setUp runs and onLoaded is dropped.
    if (const Handle<DollControl> present = FindDoll(options.nodeName)) {
        setUp(present);
        return present;
    }
    options.nodeName += kDollSuffix;
    if (options.root) options.localEulerAngles = options.root->LocalEulerAngles();
    // Making and loading are separate steps, which leaves room to register and set up the doll
    // before onLoaded can run.
    const Handle<DollControl> doll = DollControl::CreateUnloaded(options);
    m_DollCtrlDic.Set(options.nodeName, doll);
    setUp(doll);
    doll->LoadModel(std::move(onLoaded));
    return doll;
}

void SceneDollBase::RemoveModelDoll(const std::string& name, bool isAddDoll, bool isRelease) {
    const std::string key = isAddDoll ? name + kDollSuffix : name;
    const Handle<DollControl> doll = m_DollCtrlDic.Get(key);
    m_DollCtrlDic.Remove(key);
    if (!doll) return;
    // A missing actor is taken as a load still under way, and isRelease is not asked.
    if (!doll->ActorCtrl()) {
        m_DollCtrlRemoveList.push_back(doll);
    } else if (isRelease) {
        doll->Release();
    }
}

// The map is emptied before the first Release, so whatever that sets off finds none of these dolls
// in it.
void SceneDollBase::ClearAllModeDoll() {
    const auto dolls = m_DollCtrlDic.Values();
    m_DollCtrlDic.Clear();
    for (const Handle<DollControl> doll : dolls) {
        if (doll) doll->Release();
    }
}

void SceneDollBase::UpdateRemoveDoll() {
    for (std::size_t i = 0; i < m_DollCtrlRemoveList.size();) {
        const Handle<DollControl> doll = m_DollCtrlRemoveList[i];
        if (doll && doll->IsLoading()) {
            ++i;
            continue;
        }
        // The index stays put after an erase, as the next doll moves into this place: with B
        // erased from A, B, C, index 1 holds C.
        m_DollCtrlRemoveList.erase(m_DollCtrlRemoveList.begin() + static_cast<std::ptrdiff_t>(i));
        if (doll) doll->Release();
    }
}

}  // namespace rivod
