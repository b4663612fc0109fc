/*
 * Update checks the trigger clock, passes a due frame to Act and then advances that clock. Act
 * runs the hold and works out how many ticks the interval owes, and Do raises the events of each.
 * Act clears m_bTricking before the last ticks, which is how Do knows to raise the end.
 */
#include "framework/timer/timer.h"

#include "engine/core/finite.h"

namespace rivod::GameBase {
namespace {

constexpr double kTriggerTolerance = 0.00001;
constexpr float kTolerance = 0.0001f;

}  // namespace

void Timer::Restart(float triggerTime, float holdTime, float intervalTime) {
    if (!engine::AcceptsFinite("Timer", "trigger time", triggerTime) ||
        !engine::AcceptsFinite("Timer", "hold time", holdTime) ||
        !engine::AcceptsFinite("Timer", "interval", intervalTime)) {
        m_bTricking = false;
        return;
    }
    ResetTriggerTime(triggerTime);
    ResetHoldTime(holdTime);
    // The interval starts full, so the first tick comes with the trigger.
    m_fIntervalTime = m_fCurIntervalTime = intervalTime;
    m_bTricking = true;
    m_bInit = m_bEnd = false;
}

// The wait starts over, even in the middle of a hold, which later resumes where it was.
void Timer::ResetTriggerTime(float seconds) {
    if (!engine::AcceptsFinite("Timer", "trigger time", seconds)) return;
    m_fTriggerTime = seconds;
    m_fCurTriggerTime = 0;
}

void Timer::ResetHoldTime(float seconds) {
    if (!engine::AcceptsFinite("Timer", "hold time", seconds)) return;
    m_fHoldTime = seconds;
    m_fCurHoldTime = 0;
}

void Timer::Update(float deltaTime) {
    if (!m_bTricking) return;
    if (m_fCurTriggerTime + kTriggerTolerance >= m_fTriggerTime) Act(deltaTime);
    m_fCurTriggerTime += deltaTime;
}

void Timer::Act(float deltaTime) {
    if (m_fHoldTime + kTolerance >= 0) {
        if (m_fCurHoldTime + kTolerance >= m_fHoldTime) {
            m_bTricking = false;
            // Takes back the time past the end of the hold. With hold 1, interval 0.5 and frames
            // of 0.8, the third update has 1.1 on the interval clock and 0.6 too much, so one tick
            // is due, not two.
            m_fCurIntervalTime -= m_fCurHoldTime - m_fHoldTime;
        }
        m_fCurHoldTime += deltaTime;
    }
    if (!(m_fIntervalTime > kTolerance)) return Do(deltaTime);

    while (m_fCurIntervalTime + kTolerance >= m_fIntervalTime) {
        const float left = m_fCurIntervalTime - m_fIntervalTime;
        // A backlog so large that a tick no longer lowers it could never be caught up.
        m_fCurIntervalTime = left < m_fCurIntervalTime ? left : 0;
        Do(m_fIntervalTime);
        // An event may have called Restart with no interval, and the loop's condition would then
        // hold forever.
        if (!(m_fIntervalTime > kTolerance)) break;
    }
    m_fCurIntervalTime += deltaTime;
}

void Timer::Do(float tickTime) {
    if (!std::exchange(m_bInit, true)) {
        OnInit();
        EventInit();
    }
    OnUpdate(tickTime);
    EventUpdate();
    EventUpdatePara(ParaObject);
    // An update event that calls Stop gets here too, so the end events follow within that tick.
    if (!m_bTricking && !std::exchange(m_bEnd, true)) {
        OnEnd();
        EventEnd();
    }
}

}  // namespace rivod::GameBase
