#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"

namespace rivod::engine {

namespace detail {

/// A started routine: its frame, those of the children that it waits for, and what the innermost waits for.
struct RoutineRun {
    enum class Wait { Child, Frame, ScaledTime, RealTime, Condition, Operation, Other, EndOfFrame, PhysicsStep };

    RoutineId id;
    Component* owner = nullptr;
    std::vector<Routine::Frame> frames;

    Wait wait = Wait::Child;
    int waitingSince = 0;
    double due = 0;
    std::optional<Until> condition;
    std::shared_ptr<Operation> operation;
    RoutineId other;

    bool executing = false;
    bool stopped = false;
};

}  // namespace detail

/// Runs the components' routines and delayed calls.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    static Scheduler& Get();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineId id);
    /// Runs no code of the routines, not even their destructors: Sweep does that.
    void MarkAllStopped(Component& owner);
    /// Frees the stopped routines that are not executing.
    void Sweep();
    bool IsRunning(RoutineId id) const;
    static void PushChild(detail::RoutineRun& run, Routine child);

    DelayedCallId CallLater(Component& owner, float delay, std::function<void()> call, float interval);
    /// All of the owner's calls when there is no id.
    void CancelCalls(const Component& owner, std::optional<DelayedCallId> id);
    bool IsPending(DelayedCallId id) const;

    void RunFrame();
    void RunPhysicsStep();
    void RunEndOfFrame();

private:
    struct DelayedCall {
        DelayedCallId id;
        Handle<Component> owner;
        double due;
        float interval;
        std::function<void()> call;
    };

    template <class Ready>
    void ResumeThose(Ready ready);
    void Resume(detail::RoutineRun& run);
    bool IsDue(const detail::RoutineRun& run) const;
    void MarkStopped(detail::RoutineRun& run);
    void RunDelayedCalls();

    // Both in order of id.
    std::vector<std::unique_ptr<detail::RoutineRun>> m_runs;
    std::vector<std::unique_ptr<DelayedCall>> m_calls;
    std::vector<detail::RoutineRun*> m_stopped;
    std::vector<DelayedCall*> m_dueCalls;
    std::uint64_t m_lastId = 0;
};

}  // namespace rivod::engine
