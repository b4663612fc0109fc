#pragma once

#include <unordered_map>

#include "engine/core/core.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

/// Calls back after a delay of scaled time, which passes only while the component is active.
class DelayTimeRemove : public engine::Component {
public:
    void SetDelayCallBack(float seconds, base::Action<> callback) { Schedule(seconds, std::move(callback)); }
    /// Takes the place of a pending callback with that id.
    void SetDelayCallBackById(float seconds, base::Action<> callback, int id);

    /// The newest callback. Changing it changes nothing that is pending.
    base::Action<> Func;

private:
    void OnUpdate() override { m_timers.OnUpdate(engine::Time::Delta()); }

    std::shared_ptr<GameBase::Timer> Schedule(float seconds, base::Action<> callback);

    GameBase::TimerMgr m_timers;
    std::unordered_map<int, std::weak_ptr<GameBase::Timer>> m_byId;
};

}  // namespace rivod
