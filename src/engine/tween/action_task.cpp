/*
 * Counts a delay down by the seconds of each tick and then calls a handler, once or at an
 * interval. Starting reloads the countdown, so a task can be run again from its full delay.
 */
#include "engine/tween/action_task.h"

#include <algorithm>

#include "engine/core/finite.h"

namespace rivod::engine {

ActionTask::ActionTask(Handler action, float delay, float interval)
    : m_action(std::move(action)), m_delay(delay > 0 ? delay : 0), m_interval(interval) {
    // A refused delay calls at the next step; a refused interval calls once.
    if (!AcceptsFinite("ActionTask", "delay", delay)) m_delay = 0;
    if (!AcceptsFinite("ActionTask", "interval", interval)) m_interval = 0;
}

std::shared_ptr<ActionTask> ActionTask::Create(Handler action, float delay, float interval) {
    return std::shared_ptr<ActionTask>(new ActionTask(std::move(action), delay, interval));
}

std::shared_ptr<ActionTask> ActionTask::AfterDelay(float delay, Handler action) {
    return Every(delay, 0, std::move(action));
}

std::shared_ptr<ActionTask> ActionTask::Every(float delay, float interval, Handler action) {
    const auto task = Create(std::move(action), delay, interval);
    task->Start();
    return task;
}

void ActionTask::OnStart() {
    m_remaining = m_delay;
}

void ActionTask::OnTick(float seconds) {
    m_remaining -= seconds;
    // A tick of no length never calls, even when no delay is left.
    if (seconds == 0 || m_remaining > 0) return;
    if (m_interval > 0) {
        // The overshoot is carried over to keep the rhythm: 0.1 s late at an interval of 0.5
        // leaves 0.4. After a long frame the missed calls are dropped.
        m_remaining = std::max(m_remaining + m_interval, 0.0);
    } else {
        // Marked before the call, so that the handler finds the task already ended.
        MarkEnded();
    }
    Call();
}

void ActionTask::OnStop(bool complete) {
    // Completing a task early still makes its call; merely stopping it doesn't.
    if (complete) Call();
}

void ActionTask::Call() {
    m_action(std::static_pointer_cast<ActionTask>(shared_from_this()));
}

}  // namespace rivod::engine
