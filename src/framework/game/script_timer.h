#pragma once

#include <cstdint>
#include <set>

#include "base/delegate.h"
#include "framework/game/game_module.h"

namespace rivod {

/// Counts logic frames of three fixed steps, and tells the scripts when a frame that they asked for has come.
class ScriptTimer : public GameModule {
public:
    /// Takes the time point and whether it is the scalable timer's.
    using Callback = base::Action<std::uint64_t, bool>;

    static constexpr std::uint64_t INTERVAL = 3;

    /// Both timers share one callback. Points that fall due while there is none are dropped.
    static void RegisterOnTimeCallback(Callback callback);

    /// A point is held once. One that the callback registers for the current frame fires in the same step.
    std::uint64_t Register(std::uint64_t timePoint);
    /// Registers the point that lies `delay` logic frames from now.
    std::uint64_t RegisterAfter(int delay);
    /// Forgets the time points; the count runs on.
    void Reset() { m_timePoints.clear(); }

protected:
    explicit ScriptTimer(bool scalable) : m_scalable(scalable) {}

    int Count() const { return m_logicFrame; }
    void Step(std::uint64_t frame);

private:
    std::set<std::uint64_t> m_timePoints;
    std::uint64_t m_prevFrame = 0;
    int m_logicFrame = 0;
    bool m_scalable;
};

/// Runs on whatever the time scale.
class NormalScriptTimer : public ScriptTimer {
public:
    NormalScriptTimer() : ScriptTimer(false) {}

    int GetLogicFrame() const { return Count(); }
    void OnUnscaledFixedUpdate(std::uint64_t frame) override { Step(frame); }
};

class ScalableScriptTimer : public ScriptTimer {
public:
    ScalableScriptTimer() : ScriptTimer(true) {}

    int GetBattleLogicFrame() const { return Count(); }
    void OnScaledFixedUpdate(std::uint64_t frame) override { Step(frame); }
};

}  // namespace rivod
