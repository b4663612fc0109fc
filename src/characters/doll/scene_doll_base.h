#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "characters/doll/doll_control.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// The base of the scene controllers: owns the scene's dolls, each under its node name + "_doll", and its timers.
/// A doll that has been destroyed counts as absent.
class SceneDollBase : public engine::Component {
public:
    static constexpr const char* kDollSuffix = "_doll";

    /// Drops every timer and releases every doll.
    void ReleaseAll();

    void SetDelayTimeCallback(float delay, base::Action<> action);
    /// Runs the action in the next frame, and then in every interval.
    std::shared_ptr<GameBase::Timer> SetCDTimeCallback(float interval, base::Action<> action);
    void SetCDTimeCallbackWithDelay(float delay, float interval, base::Action<> action);

protected:
    // An override calls these two.
    void OnUpdate() override;
    void OnDestroy() override;

    /// Both give the doll that has the key already, untouched, when there is one.
    engine::Handle<DollControl> AddModelDoll(DollOptions options);
    /// The doll is turned by the root's own local angles. `onLoaded` may run before this returns; the doll is
    /// registered by then, and `setUp` has had it. `setUp` also gets a doll that was there already.
    engine::Handle<DollControl> AddModelDollAsync(DollOptions options, DollControl::LoadedAction onLoaded = {},
                                                  const DollControl::LoadedAction& setUp = {});
    /// `name` is the whole key unless `isAddDoll` is set. A doll that is still loading is released when its model has
    /// come; any other is released with `isRelease`, and else left to the caller.
    void RemoveModelDoll(const std::string& name, bool isAddDoll, bool isRelease);
    void ClearAllModeDoll();
    /// By its node name, without the suffix.
    engine::Handle<DollControl> FindDoll(const std::string& nodeName) const;

    GameBase::TimerMgr m_kTimerMgr;

private:
    void UpdateRemoveDoll();

    base::OrderedMap<std::string, engine::Handle<DollControl>> m_DollCtrlDic;
    std::vector<engine::Handle<DollControl>> m_DollCtrlRemoveList;
};

}  // namespace rivod
