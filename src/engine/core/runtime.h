#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "base/delegate.h"

namespace rivod::engine {

/// The places in a frame where a service may run, in order.
enum class Phase {
    Input,
    InterfaceEvents,  // then starts
    Physics,          // once per 0.02 s step, after fixed updates
    Completions,      // results of workers and requests; then updates, routines and delayed calls
    Tweens,
    Navigation,
    Animation,
    Particles,  // then late updates
    Sound,
    Canvas,
    Draw,     // then end-of-frame routines
    Present,  // then deferred destroys
    Count
};

/// The engine: every scene, clock and service. There is one at a time, and its end leaves nothing behind.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    /// False before a runtime is made and after its end.
    static bool Exists();

    /// Lets `seconds` of real time pass and, unless paused, runs one frame.
    void Step(double seconds);

    /// Tells every component. No frames run while paused.
    void SetPaused(bool paused);
    bool IsPaused() const;

    /// Asks the main loop to end after this frame.
    void RequestQuit();
    bool QuitRequested() const;
    /// Tells every component, once. The main loop calls it when it ends.
    void Quit();
    /// True from Quit on, and while the runtime is being taken down.
    bool IsQuitting() const;

    /// Runs `work` in every frame from now on. Services call this from their constructors.
    void AddSystem(Phase phase, std::function<void()> work);

    /// Runs `work` on the main thread in the next Completions phase. Any thread may call this.
    void Post(std::function<void()> work);

    base::Action<bool> pauseChanged;

private:
    template <class T>
    friend T& Service();

    void RunFrame();
    void RunSystems(Phase phase);
    /// `destroy` runs after the scenes are gone, last made first.
    void AdoptService(void (*destroy)());

    struct State;
    std::unique_ptr<State> m_state;
};

namespace detail {
template <class T>
inline T* service = nullptr;
}

/// The runtime's one T, made on first use and destroyed with the runtime. Every singleton is one of these, so that a
/// new runtime starts clean.
template <class T>
T& Service() {
    if (!detail::service<T>) {
        Runtime& runtime = Runtime::Current();
        detail::service<T> = new T();
        runtime.AdoptService([] {
            delete detail::service<T>;
            detail::service<T> = nullptr;
        });
    }
    return *detail::service<T>;
}

/// The service, or null when nothing has used it yet or it is gone. Destructors use this form.
template <class T>
T* FindService() {
    return detail::service<T>;
}

/// While one lives, something outside the frame loop is being waited for, and a clock that runs faster than real
/// time must slow down. Any thread may make one.
class BusyToken {
public:
    BusyToken();
    ~BusyToken();
    BusyToken(const BusyToken&) = delete;
    BusyToken& operator=(const BusyToken&) = delete;

    static int Count();
};

}  // namespace rivod::engine
