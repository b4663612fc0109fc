/*
 * The Wait overloads all build a Timer, attach the event and append it to one list, which OnUpdate
 * walks by index. Events may change that list during the walk, so m_next is shared with the
 * removal code, which keeps it on the right timer. The other walks go over a copy of the list
 * instead.
 */
#include "framework/timer/timer_mgr.h"

#include "base/log.h"

namespace rivod::GameBase {

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, Timer::EventHandler event) {
    return Wait(triggerTime, 0, Timer::kUnlimited, std::move(event));
}

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, float holdTime, Timer::EventHandler event) {
    return Wait(triggerTime, holdTime, Timer::kUnlimited, std::move(event));
}

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, float holdTime, float intervalTime,
                                      Timer::EventHandler event) {
    const auto timer = std::make_shared<Timer>(triggerTime, holdTime, intervalTime);
    timer->EventUpdate = std::move(event);
    AddTimer(timer);
    return timer;
}

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, std::any object, Timer::EventHandlerPara event) {
    return Wait(triggerTime, 0, Timer::kUnlimited, std::move(object), std::move(event));
}

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, float holdTime, std::any object,
                                      Timer::EventHandlerPara event) {
    return Wait(triggerTime, holdTime, Timer::kUnlimited, std::move(object), std::move(event));
}

std::shared_ptr<Timer> TimerMgr::Wait(float triggerTime, float holdTime, float intervalTime, std::any object,
                                      Timer::EventHandlerPara event) {
    // The typed empty handler selects the overload without an object. That one has already listed
    // the timer, but nothing runs it before the two members below are set.
    const auto timer = Wait(triggerTime, holdTime, intervalTime, Timer::EventHandler());
    timer->ParaObject = std::move(object);
    timer->EventUpdatePara = std::move(event);
    return timer;
}

void TimerMgr::AddTimer(std::shared_ptr<Timer> timer) {
    if (timer) m_kTimers.push_back(std::move(timer));
}

bool TimerMgr::OnUpdate(float deltaTime) {
    // Swept before the walk, so a timer that finishes in this update still counts as left and goes
    // in the next.
    std::erase_if(m_kTimers, [](const auto& timer) { return timer->IsFinish(); });
    for (m_next = 0; m_next < m_kTimers.size();) {
        // The copied pointer keeps the timer alive if its own event clears it. The index moves on
        // first, so that RemoveAt can tell which timers have had their turn.
        const std::shared_ptr<Timer> timer = m_kTimers[m_next++];
        base::Guarded([&] { timer->Update(deltaTime); });
    }
    return m_kTimers.empty();
}

void TimerMgr::Clear() {
    m_kTimers.clear();
    // Ends a running update: what its event adds from here on starts with the next.
    m_next = std::numeric_limits<std::size_t>::max();
}

void TimerMgr::Clear(const std::shared_ptr<Timer>& timer) {
    const auto found = std::ranges::find(m_kTimers, timer);
    if (found != m_kTimers.end()) RemoveAt(found - m_kTimers.begin());
}

void TimerMgr::Clear(float seconds) {
    // Clear below erases from the member list, so the loop needs its own copy. With 2 seconds,
    // timers with 3 or 2 to go are dropped and one with 1.5 stays.
    const std::vector timers = m_kTimers;
    for (auto timer = timers.rbegin(); timer != timers.rend(); ++timer) {
        if ((*timer)->GetTriggerReleaseTime() < seconds) continue;
        (*timer)->Stop();
        Clear(*timer);
    }
}

void TimerMgr::Foreach(const std::function<void(Timer&)>& action) const {
    if (!action) return;
    // Timers that the action adds are not visited, and those it clears still are.
    for (const auto& timer : std::vector(m_kTimers)) action(*timer);
}

void TimerMgr::ForceExecuteNow() {
    constexpr float kLongerThanAnyHold = 9999;
    // Do skips the trigger, hold and interval clocks, so a running timer stays in the list and
    // goes on as before.
    Foreach([](Timer& timer) { base::Guarded([&] { timer.Do(kLongerThanAnyHold); }); });
}

void TimerMgr::RemoveAt(std::size_t index) {
    // After the timer at index 2 has run, m_next is 3. Removing index 2 moves its successor there,
    // so m_next must drop to 2 or that timer would miss its turn.
    if (index < m_next) --m_next;
    m_kTimers.erase(m_kTimers.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace rivod::GameBase
