#pragma once

#include <string>

#include "engine/core/component.h"
#include "framework/timer/timer_mgr.h"
#include "script/values.h"

namespace rivod {

/// Types a text into the TextPic beside it, one UTF-16 unit at a time and blind to markup.
class DramaWordPlay : public engine::Component {
public:
    static void Describe(engine::Fields<DramaWordPlay>& fields);

    /// Appends to what the label shows. An empty text does nothing; a speed of 0 or less types one unit a frame.
    void PlayDrama(const std::string& content, int unitsPerSecond);
    /// Replaces the label's text with the whole content. It is ignored from then until the finish call has been made.
    void ShowAllText();

    float speed = 1;
    /// Called CallFinishedTime after the typing ends, and again after each ShowAllText.
    ScriptFunctionRef onPlayFinishedLua;
    float CallFinishedTime = 0.5f;

private:
    void OnUpdate() override;
    void OnDestroy() override { onPlayFinishedLua.Release(); }

    void TypeNext();
    void Finish();
    engine::Routine ReportFinish();

    GameBase::TimerMgr m_timers;
    std::u16string m_content;
    /// The next unit to type.
    std::size_t m_index = 0;
    bool m_isShowAll = false;
};

}  // namespace rivod
