#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace rivod::engine {

/// Waits for the routines' turn in the next frame.
struct NextFrame {};
/// Waits for scaled time, and at least a frame.
struct Seconds {
    float count;
};
/// Waits for real time, and at least a frame.
struct RealSeconds {
    float count;
};
/// Waits until this frame has been drawn, or the next one when that is past.
struct EndOfFrame {};
/// Waits until after the next physics step.
struct PhysicsStep {};

/// Something that finishes later: a request, a load. `co_await` a shared pointer to it; a finished one doesn't wait.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
    /// From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

/// Waits until the condition holds: it is tested at once and then in every frame.
/// g++ 12 destroys a lambda written inside `co_await` twice, so this only points at one: give it a name first.
class Until {
public:
    template <class Condition, class = std::enable_if_t<!std::is_same_v<std::remove_const_t<Condition>, Until>>>
    explicit Until(Condition& condition)
        : m_condition(&condition),
          m_test([](const void* c) -> bool { return (*static_cast<const Condition*>(c))(); }) {}

    bool operator()() const { return m_test(m_condition); }

private:
    const void* m_condition;
    bool (*m_test)(const void*);
};

/// Names a started routine.
struct RoutineId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct RoutineRun;
}

/// Work that spans frames: a coroutine that Component::StartRoutine runs, or that another routine awaits as its child.
/// It can await the types above. Take parameters by value, and never make a capturing lambda one.
/// An error is logged and ends only the routine that raised it; a parent goes on.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct Wait {
        bool ready = false;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(Frame) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        Wait await_transform(NextFrame);
        Wait await_transform(Seconds seconds);
        Wait await_transform(RealSeconds seconds);
        Wait await_transform(EndOfFrame);
        Wait await_transform(PhysicsStep);
        Wait await_transform(Until condition);
        Wait await_transform(Routine&& child);
        Wait await_transform(RoutineId other);
        template <std::derived_from<Operation> T>
        Wait await_transform(const std::shared_ptr<T>& operation) {
            return Await(operation);
        }

        Wait Await(std::shared_ptr<Operation> operation);

        detail::RoutineRun* run = nullptr;
    };

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

}  // namespace rivod::engine
