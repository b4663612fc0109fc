/*
 * Runs the coroutines and delayed calls of components. Each co_await records in the routine's
 * RoutineRun what it waits for, and the passes for a frame, a physics step and the end of a frame
 * resume those whose wait is over. Stopping only marks a run: Sweep destroys its coroutine frames
 * once it is not executing, and ResumeThose later drops the run itself. Ids come from one rising
 * counter, which keeps both lists sorted.
 */
#include "engine/core/scheduler.h"

#include "base/log.h"
#include "engine/core/time.h"

namespace rivod::engine {

using detail::RoutineRun;

namespace {

Scheduler* current = nullptr;

Routine::Wait Suspend(RoutineRun& run, RoutineRun::Wait wait, bool ready = false) {
    run.wait = wait;
    run.waitingSince = Time::FrameCount();
    // A stopped routine suspends even when its wait is already over, so that Resume gets control
    // back and runs it no further.
    return {ready && !run.stopped};
}

}  // namespace

void Routine::promise_type::unhandled_exception() const noexcept {
    // Rethrows the current exception so that Guarded deals with it. A failed child then counts as
    // finished, and its parent goes on.
    base::Guarded([] { throw; });
}

Routine::Wait Routine::promise_type::await_transform(NextFrame) {
    return Suspend(*run, RoutineRun::Wait::Frame);
}

Routine::Wait Routine::promise_type::await_transform(Seconds seconds) {
    run->due = Time::PreciseNow() + seconds.count;
    return Suspend(*run, RoutineRun::Wait::ScaledTime);
}

Routine::Wait Routine::promise_type::await_transform(RealSeconds seconds) {
    run->due = Time::Realtime() + seconds.count;
    return Suspend(*run, RoutineRun::Wait::RealTime);
}

Routine::Wait Routine::promise_type::await_transform(EndOfFrame) {
    return Suspend(*run, RoutineRun::Wait::EndOfFrame);
}

Routine::Wait Routine::promise_type::await_transform(PhysicsStep) {
    return Suspend(*run, RoutineRun::Wait::PhysicsStep);
}

Routine::Wait Routine::promise_type::await_transform(Until condition) {
    run->condition = condition;
    return Suspend(*run, RoutineRun::Wait::Condition, condition());
}

Routine::Wait Routine::promise_type::await_transform(Routine&& child) {
    Scheduler::PushChild(*run, std::move(child));
    return Suspend(*run, RoutineRun::Wait::Child);
}

Routine::Wait Routine::promise_type::await_transform(RoutineId other) {
    run->other = other;
    return Suspend(*run, RoutineRun::Wait::Other, !Scheduler::Get().IsRunning(other));
}

Routine::Wait Routine::promise_type::Await(std::shared_ptr<Operation> operation) {
    const bool done = !operation || operation->IsDone();
    if (!done) run->operation = std::move(operation);
    return Suspend(*run, RoutineRun::Wait::Operation, done);
}

Scheduler::Scheduler() {
    current = this;
}

Scheduler::~Scheduler() {
    current = nullptr;
}

Scheduler& Scheduler::Get() {
    return base::Require(current);
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    RoutineRun& run = *m_runs.emplace_back(std::make_unique<RoutineRun>());
    run.id = {++m_lastId};
    run.owner = &owner;
    owner.m_routines.push_back(&run);
    PushChild(run, std::move(routine));
    // Runs the routine up to its first real wait, so it may be over before its id is returned.
    Resume(run);
    return run.id;
}

void Scheduler::PushChild(RoutineRun& run, Routine child) {
    child.m_frame.promise().run = &run;
    run.frames.push_back(std::exchange(child.m_frame, nullptr));
}

void Scheduler::Resume(RoutineRun& run) {
    run.executing = true;
    run.operation = nullptr;
    do {
        // Copied, because the routine may push a child while it runs, which can move the vector's
        // contents.
        const Routine::Frame frame = run.frames.back();
        frame.resume();
        if (frame.done()) {
            run.frames.pop_back();
            frame.destroy();
            // Child means that the innermost frame can go on at once: either a child was just
            // pushed, or one just ended and its parent is next.
            run.wait = RoutineRun::Wait::Child;
        }
    } while (!run.stopped && !run.frames.empty() && run.wait == RoutineRun::Wait::Child);
    run.executing = false;
    if (run.frames.empty()) MarkStopped(run);
    Sweep();
}

void Scheduler::MarkStopped(RoutineRun& run) {
    if (std::exchange(run.stopped, true)) return;
    std::erase(run.owner->m_routines, &run);
    m_stopped.push_back(&run);
}

void Scheduler::Stop(Component& owner, RoutineId id) {
    const auto found = std::ranges::find(owner.m_routines, id, &RoutineRun::id);
    if (found == owner.m_routines.end()) return;
    // A routine that stops itself is still executing, so this Sweep passes it over and the one at
    // the end of Resume frees it.
    MarkStopped(**found);
    Sweep();
}

void Scheduler::MarkAllStopped(Component& owner) {
    while (!owner.m_routines.empty()) MarkStopped(*owner.m_routines.back());
}

void Scheduler::Sweep() {
    // A frame's destructors may stop further routines, so the list is searched anew each time.
    while (!m_stopped.empty()) {
        const auto idle = std::ranges::find(m_stopped, false, &RoutineRun::executing);
        if (idle == m_stopped.end()) return;
        RoutineRun& run = **idle;
        *idle = m_stopped.back();
        // Taken off the list before its frames are destroyed, so that a Sweep started by their
        // destructors does not pick it again.
        m_stopped.pop_back();
        for (; !run.frames.empty(); run.frames.pop_back()) run.frames.back().destroy();
        run.operation = nullptr;
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
    const auto found = std::ranges::lower_bound(m_runs, id.value, {}, [](const auto& run) { return run->id.value; });
    return found != m_runs.end() && (*found)->id == id && !(*found)->stopped;
}

bool Scheduler::IsDue(const RoutineRun& run) const {
    // These waits last at least until the next frame, so waiting for zero seconds acts like
    // NextFrame.
    if (run.waitingSince == Time::FrameCount()) return false;
    switch (run.wait) {
        case RoutineRun::Wait::Frame: return true;
        // Negated so that a due time that is NaN counts as reached instead of never coming.
        case RoutineRun::Wait::ScaledTime: return !(Time::PreciseNow() < run.due);
        case RoutineRun::Wait::RealTime: return !(Time::Realtime() < run.due);
        case RoutineRun::Wait::Condition: return (*run.condition)();
        case RoutineRun::Wait::Operation: return run.operation->IsDone();
        case RoutineRun::Wait::Other: return !IsRunning(run.other);
        default: return false;
    }
}

template <class Ready>
void Scheduler::ResumeThose(Ready ready) {
    // The count is fixed first: routines started during the pass have already run to their first
    // wait and are left for the next one.
    for (std::size_t i = 0, count = m_runs.size(); i < count; ++i) {
        RoutineRun& run = *m_runs[i];
        if (run.stopped) continue;
        // A condition is the routine's own code: it may fail, or stop the routine.
        bool resume = false;
        // Marked as executing so that a condition that stops its own routine does not have the
        // frames destroyed under it.
        run.executing = true;
        if (!base::Guarded([&] { resume = ready(run); })) MarkStopped(run);
        run.executing = false;
        if (resume && !run.stopped) Resume(run);
    }
    // Sweep comes first, because m_stopped points to the runs that are erased next.
    Sweep();
    std::erase_if(m_runs, [](const auto& run) { return run->stopped; });
}

void Scheduler::RunFrame() {
    ResumeThose([this](const RoutineRun& run) { return IsDue(run); });
    RunDelayedCalls();
}

void Scheduler::RunPhysicsStep() {
    ResumeThose([](const RoutineRun& run) { return run.wait == RoutineRun::Wait::PhysicsStep; });
}

void Scheduler::RunEndOfFrame() {
    ResumeThose([](const RoutineRun& run) { return run.wait == RoutineRun::Wait::EndOfFrame; });
}

DelayedCallId Scheduler::CallLater(Component& owner, float delay, std::function<void()> call, float interval) {
    const double due = Time::PreciseNow() + (delay > 0 ? delay : 0);
    m_calls.push_back(std::make_unique<DelayedCall>(DelayedCallId{++m_lastId}, &owner, due, interval, std::move(call)));
    return m_calls.back()->id;
}

void Scheduler::CancelCalls(const Component& owner, std::optional<DelayedCallId> id) {
    for (const auto& call : m_calls) {
        // Only the owner is cleared, because RunDelayedCalls may be holding a pointer to this
        // entry. It removes the entry later.
        if (call->owner.Id() == owner.Id() && (!id || call->id == *id)) call->owner = nullptr;
    }
}

bool Scheduler::IsPending(DelayedCallId id) const {
    return std::ranges::any_of(m_calls, [&](const auto& call) { return call->id == id && call->owner; });
}

void Scheduler::RunDelayedCalls() {
    m_dueCalls.clear();
    for (const auto& call : m_calls) {
        if (call->due <= Time::PreciseNow()) m_dueCalls.push_back(call.get());
    }
    std::ranges::sort(m_dueCalls, {}, [](const DelayedCall* call) { return std::pair(call->due, call->id.value); });
    for (DelayedCall* call : m_dueCalls) {
        if (!call->owner) continue;
        if (call->interval > 0) {
            // Counted from the due time, not from now, so that delays do not add up. A call due at
            // 1.0 with interval 0.1 that runs at 1.35 is next due at 1.1, and catches up by one
            // run a frame.
            call->due += call->interval;
        } else {
            call->owner = nullptr;
        }
        base::Guarded(call->call);
    }
    // What a call captured may schedule or cancel others as it goes, so it goes before the list is compacted.
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        if (!m_calls[i]->owner) m_calls[i]->call = nullptr;
    }
    // An entry whose owner vanished during the loop above may still have its call, and stays until
    // the next time.
    std::erase_if(m_calls, [](const auto& call) { return !call->owner && !call->call; });
}

}  // namespace rivod::engine
