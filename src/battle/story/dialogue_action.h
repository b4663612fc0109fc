#pragma once

#include <memory>

#include "battle/story/dialogue_stage.h"
#include "framework/timer/timer_mgr.h"
#include "script/values.h"

namespace rivod {

/// One entry of the current step, as scripts get it: through it they move the dialogue on.
class DialogueAction : public engine::Component {
public:
    /// `step` is one of `stage`.
    void Attach(std::shared_ptr<DialogueStage> stage, DialogueStep& step, std::shared_ptr<DStepInfo> entry);
    // These two call the script, unless the action is over.
    void Begin();
    void End();
    /// Drops its delayed events, and destroys its object at the end of the frame.
    void Release();
    bool IsReleased() const { return m_released; }

    /// `event` is a DialogueEvent; any other number is ignored.
    void DialogueFireEvent(int event, int parameter);
    void DialogueFireEventLater(float delay, int event, int parameter);
    /// The call is made even when the action is gone by then.
    void DelayCallLuaFunction(float delay, const ScriptFunctionRef& function) const;

    std::shared_ptr<DStepInfo> GetStepInfo() const;
    // Each is 0 for an action that belongs to no step.
    int DStageID() const { return m_stage ? m_stage->Info().StageID : 0; }
    int DStepID() const { return m_entry ? m_entry->step_id : 0; }
    int DoNotOperating() const { return m_stage ? m_stage->Info().DoNotOperating : 0; }

private:
    void OnUpdate() override;

    std::shared_ptr<DialogueStage> m_stage;
    DialogueStep* m_step = nullptr;
    std::shared_ptr<DStepInfo> m_entry;
    GameBase::TimerMgr m_timers;
    bool m_ended = false;
    bool m_released = false;
};

}  // namespace rivod
