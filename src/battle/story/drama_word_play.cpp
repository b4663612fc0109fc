/*
 * Types a text into a label by timer and reports the end to a script. PlayDrama sets up the timer,
 * TypeNext moves m_index through m_content, and both the last unit and ShowAllText lead to Finish,
 * whose routine waits CallFinishedTime before the call.
 */
#include "battle/story/drama_word_play.h"

#include "base/utf16.h"
#include "engine/core/core.h"
#include "widgets/text/text_pic.h"

namespace rivod {
namespace {

constexpr float kFirstDelay = 0.1f;

}  // namespace

RIVOD_COMPONENT(DramaWordPlay, "DramaWordPlay");

void DramaWordPlay::Describe(engine::Fields<DramaWordPlay>& fields) {
    fields.Add("speed", &DramaWordPlay::speed).Add("CallFinishedTime", &DramaWordPlay::CallFinishedTime);
}

void DramaWordPlay::PlayDrama(const std::string& content, int unitsPerSecond) {
    if (content.empty()) return;
    m_content = base::ToUtf16(content);
    m_index = 0;
    speed = static_cast<float>(unitsPerSecond);

    constexpr float kUnlimited = GameBase::Timer::kUnlimited;
    // The timer of an earlier text would otherwise go on advancing the same m_index.
    m_timers.Clear();
    m_timers.Wait(kFirstDelay, kUnlimited, speed > 0 ? 1 / speed : kUnlimited, [this] { TypeNext(); });
}

void DramaWordPlay::TypeNext() {
    // A timer that is catching up on a long frame fires on after it was cleared.
    if (m_index >= m_content.size()) return;
    const std::size_t index = m_index++;
    // Tested before the surrogate check, so that a text ending in a lone high half still finishes.
    if (m_index == m_content.size()) Finish();

    // The two halves of a pair appear together, with the second.
    if (base::IsHighSurrogate(m_content[index])) return;
    // With a pair at 4 and 5, index 4 shows nothing and index 5 appends both units from 4.
    const std::size_t first = base::IsLowSurrogate(m_content[index]) ? index - 1 : index;
    TextPic& label = *GetComponent<TextPic>();
    label.SetText(label.GetText() + base::ToUtf8(m_content.substr(first, index - first + 1)));
}

void DramaWordPlay::ShowAllText() {
    if (m_isShowAll) return;
    GetComponent<TextPic>()->SetText(base::ToUtf8(m_content));
    m_isShowAll = true;
    m_index = m_content.size();
    Finish();
}

void DramaWordPlay::Finish() {
    m_timers.Clear();
    StartRoutine(ReportFinish());
}

engine::Routine DramaWordPlay::ReportFinish() {
    co_await engine::Seconds{CallFinishedTime};
    if (!onPlayFinishedLua) co_return;
    // Guarded keeps a script error from skipping the reset below, which lets ShowAllText work
    // again.
    base::Guarded([this] { onPlayFinishedLua.Call(); });
    m_isShowAll = false;
}

void DramaWordPlay::OnUpdate() {
    m_timers.OnUpdate(engine::Time::Delta());
}

}  // namespace rivod
