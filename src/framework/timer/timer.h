#pragma once

#include <any>

#include "base/delegate.h"

namespace rivod::GameBase {

/// Waits for its trigger time, then ticks for its hold time: in every update, or once in each interval.
/// It tests its times before it adds the frame's, so everything comes one update after the time is up, and a hold that
/// ends between two interval ticks raises no end event. Hold it by shared_ptr, in a TimerMgr.
class Timer {
public:
    using EventHandler = base::Action<>;
    using EventHandlerPara = base::Action<const std::any&>;

    /// A hold that lasts until Stop; an interval that means every update.
    static constexpr float kUnlimited = -1;

    Timer(float triggerTime, float holdTime, float intervalTime = kUnlimited) {
        Restart(triggerTime, holdTime, intervalTime);
    }
    virtual ~Timer() = default;

    /// As good as new; the events stay. A time that is not a finite number is refused with a logged error, and the
    /// timer stops without an end event.
    void Restart(float triggerTime, float holdTime, float intervalTime = kUnlimited);
    /// Raises no end event.
    virtual void Stop() { m_bTricking = false; }
    bool IsFinish() const { return !m_bTricking; }

    // Each refuses a time that is not a finite number with a logged error, and keeps the one it had.
    void ResetTriggerTime(float seconds);
    float GetTriggerTime() const { return m_fTriggerTime; }
    /// What is left of it.
    float GetTriggerReleaseTime() const { return m_fTriggerTime - m_fCurTriggerTime; }
    void ResetHoldTime(float seconds);
    float GetHoldReleaseTime() const { return m_fHoldTime - m_fCurHoldTime; }

    void Update(float deltaTime);
    /// One tick: the init events the first time, the update events, and the end events once it has stopped.
    void Do(float tickTime);

    EventHandler EventInit;
    EventHandler EventUpdate;
    /// Gets ParaObject.
    EventHandlerPara EventUpdatePara;
    EventHandler EventEnd;
    std::any ParaObject;

protected:
    // Each runs just before its event.
    virtual void OnInit() {}
    virtual void OnEnd() {}
    virtual void OnUpdate(float /*tickTime*/) {}

    bool m_bTricking = true;
    float m_fTriggerTime = 0;
    float m_fCurTriggerTime = 0;
    float m_fHoldTime = 0;
    float m_fCurHoldTime = 0;
    float m_fIntervalTime = 0;
    float m_fCurIntervalTime = 0;

private:
    void Act(float deltaTime);

    bool m_bInit = false;
    bool m_bEnd = false;
};

}  // namespace rivod::GameBase
