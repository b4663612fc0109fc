#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "framework/timer/timer.h"

namespace rivod::GameBase {

/// A list of timers that its owner advances. An event may add timers, which run in the same update, or clear any.
/// An error in an event is logged, and the next timer runs.
class TimerMgr {
public:
    /// Raises the event once.
    std::shared_ptr<Timer> Wait(float triggerTime, Timer::EventHandler event);
    /// Raises it in every update of the hold.
    std::shared_ptr<Timer> Wait(float triggerTime, float holdTime, Timer::EventHandler event);
    std::shared_ptr<Timer> Wait(float triggerTime, float holdTime, float intervalTime, Timer::EventHandler event);
    // The same with an event that gets an object.
    std::shared_ptr<Timer> Wait(float triggerTime, std::any object, Timer::EventHandlerPara event);
    std::shared_ptr<Timer> Wait(float triggerTime, float holdTime, std::any object, Timer::EventHandlerPara event);
    std::shared_ptr<Timer> Wait(float triggerTime, float holdTime, float intervalTime, std::any object,
                                Timer::EventHandlerPara event);
    /// Null is ignored.
    void AddTimer(std::shared_ptr<Timer> timer);

    /// Advances the running timers and drops those that had finished. True when none is left.
    bool OnUpdate(float deltaTime);

    // These two drop timers without stopping them.
    void Clear();
    void Clear(const std::shared_ptr<Timer>& timer);
    /// Stops and drops the timers that have at least this long to go to their trigger.
    void Clear(float seconds);

    void Foreach(const std::function<void(Timer&)>& action) const;
    /// Gives every timer one very long tick.
    void ForceExecuteNow();

private:
    void RemoveAt(std::size_t index);

    std::vector<std::shared_ptr<Timer>> m_kTimers;
    /// Whose turn is next in the running update.
    std::size_t m_next = 0;
};

}  // namespace rivod::GameBase
