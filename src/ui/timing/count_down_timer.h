#pragma once

#include "engine/core/core.h"
#include "script/values.h"
#include "ui/timing/timer_format.h"

namespace rivod::engine {
class Text;
}

namespace rivod {

/// Shows the time left until a moment on the server's clock, so time spent inactive counts too.
class CountDownTimer : public engine::Component {
public:
    static void Describe(engine::Fields<CountDownTimer>& fields);

    void StartTimer(int seconds, int param = 0);
    /// Shows that time and stops.
    void SetTime(int seconds);
    int GetSavedTime() const { return m_secondsLeft; }
    /// For good: there is no resuming.
    void PauseTimer() { m_running = false; }
    /// Both functions then get this table first.
    void SetSelf(ScriptTableRef self) { m_self = std::move(self); }

    /// Gets the parameter of StartTimer.
    ScriptFunctionRef OnTimerFinished;
    /// Gets the progress from 0 to 1, about ten times a second, and 1 after the finish.
    ScriptFunctionRef OnTimerProgressUpdated;

private:
    void OnUpdate() override;

    void ShowTimeLeft();
    void ReportProgress(std::uint64_t now);
    void Finish();

    bool m_unitTexts = false;
    TimerFormat m_format = TimerFormat::SecondHour;
    engine::Handle<engine::Text> m_label;
    ScriptTableRef m_self;

    bool m_running = false;
    int m_param = 0;
    int m_totalSeconds = 0;
    int m_secondsLeft = 0;
    // Milliseconds on the server's clock. The end is a whole second.
    std::uint64_t m_end = 0;
    std::uint64_t m_lastReport = 0;
};

}  // namespace rivod
