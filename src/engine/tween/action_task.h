#pragma once

#include <memory>

#include "base/delegate.h"
#include "engine/tween/tweenable.h"

namespace rivod::engine {

/// A call that is made later, on scaled time, and never inside Start. It outlives its creator unless given an owner.
class ActionTask final : public Tweenable {
public:
    using Handler = base::Action<std::shared_ptr<ActionTask>>;

    /// Not started yet: for a chain. With an `interval` above 0 it repeats, at most once a frame, until it is stopped.
    static std::shared_ptr<ActionTask> Create(Handler action, float delay = 0, float interval = 0);
    /// Started: calls once.
    static std::shared_ptr<ActionTask> AfterDelay(float delay, Handler action);
    /// Started: calls after `delay`, and then every `interval`.
    static std::shared_ptr<ActionTask> Every(float delay, float interval, Handler action);

private:
    ActionTask(Handler action, float delay, float interval);

    void OnStart() override;
    void OnTick(float seconds) override;
    void OnStop(bool complete) override;

    void Call();

    Handler m_action;
    float m_delay;
    float m_interval;
    double m_remaining = 0;
};

}  // namespace rivod::engine
