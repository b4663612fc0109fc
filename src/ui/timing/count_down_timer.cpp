/*
 * Counts down to an end moment on the server's clock and shows the seconds left in a text.
 * StartTimer fixes the end; updates then work out the rest from the clock rather than by summing
 * frame times, rewrite the text when the second changes, report progress and finish at 0.
 */
#include "ui/timing/count_down_timer.h"

#include "base/numbers.h"
#include "engine/canvas/graphics/text.h"
#include "framework/game/server_time.h"

namespace rivod {
namespace {

constexpr std::uint64_t kSecond = 1000;
constexpr std::uint64_t kReportInterval = 100;

double SecondsBetween(std::uint64_t now, std::uint64_t end) {
    // The comparison also keeps the unsigned subtraction from wrapping once the end has passed.
    return now < end ? static_cast<double>(end - now) / kSecond : 0;
}

}  // namespace

RIVOD_COMPONENT(CountDownTimer, "CountDownTimer");

void CountDownTimer::Describe(engine::Fields<CountDownTimer>& fields) {
    fields.Add("isChinese", &CountDownTimer::m_unitTexts)
        .Add("timeFormat", &CountDownTimer::m_format)
        .Add("desText", &CountDownTimer::m_label);
}

void CountDownTimer::StartTimer(int seconds, int param) {
    SetTime(seconds);
    // Read back from SetTime, which has raised a negative request to 0.
    m_totalSeconds = m_secondsLeft;
    m_param = param;
    m_lastReport = ServerTime::GetCurTime();
    // The start is cut to a whole second: 20 seconds begun at 5700 ms end at (5 + 20) * 1000 =
    // 25000.
    m_end = (m_lastReport / kSecond + m_totalSeconds) * kSecond;
    m_running = true;
}

void CountDownTimer::SetTime(int seconds) {
    m_running = false;
    m_secondsLeft = std::max(seconds, 0);
    ShowTimeLeft();
}

void CountDownTimer::OnUpdate() {
    if (!m_running) return;
    const std::uint64_t now = ServerTime::GetCurTime();
    // Rounded up, so 19.3 seconds show as 20, and 0 appears only once the end is reached.
    const int left = base::Saturate<int>(std::ceil(SecondsBetween(now, m_end)));
    if (std::exchange(m_secondsLeft, left) != left) ShowTimeLeft();
    if (now - m_lastReport > kReportInterval) ReportProgress(now);
    // The progress function may have stopped or restarted it.
    if (m_running && m_secondsLeft == 0) Finish();
}

void CountDownTimer::ShowTimeLeft() {
    if (!m_label) m_label = GetComponent<engine::Text>();
    if (m_label) m_label->SetText(FormatDuration(m_secondsLeft, m_format, m_unitTexts));
}

void CountDownTimer::ReportProgress(std::uint64_t now) {
    m_lastReport = now;
    const double share = m_totalSeconds > 0 ? SecondsBetween(now, m_end) / m_totalSeconds : 0;
    OnTimerProgressUpdated.CallIfSet(script::OptionalSelf{m_self}, engine::Clamp01(static_cast<float>(1 - share)));
}

void CountDownTimer::Finish() {
    // Cleared before the calls, so that a timer restarted by one of these functions keeps running.
    m_running = false;
    OnTimerFinished.CallIfSet(script::OptionalSelf{m_self}, m_param);
    OnTimerProgressUpdated.CallIfSet(script::OptionalSelf{m_self}, 1.0f);
}

}  // namespace rivod
