/*
 * Stands between the dialogue script and one entry of a step. Attach comes first, then Begin and
 * End report to the script, while fired events go back to the step. The ended and released flags
 * keep late calls from reaching the script.
 */
#include "battle/story/dialogue_action.h"

#include "engine/core/core.h"
#include "engine/tween/action_task.h"
#include "framework/helpers/util.h"

namespace rivod {

using HostFramework::Util;

RIVOD_COMPONENT(DialogueAction, "DialogueAction");

void DialogueAction::Attach(std::shared_ptr<DialogueStage> stage, DialogueStep& step,
                            std::shared_ptr<DStepInfo> entry) {
    m_stage = std::move(stage);
    // A bare pointer is enough, because the shared stage held beside it owns the step.
    m_step = &step;
    m_entry = std::move(entry);
}

void DialogueAction::Begin() {
    if (!m_ended && !m_released)
        Util::CallMethod(kDialogueScript, "OnStartCallBack", engine::Handle<DialogueAction>(this));
}

void DialogueAction::End() {
    // Marked as ended before the script is called, so a script that calls End again from its
    // callback gets no second one.
    if (m_released || std::exchange(m_ended, true)) return;
    Util::CallMethod(kDialogueScript, "OnEndCallBack", DStageID(), m_entry->step_index);
}

void DialogueAction::Release() {
    m_released = true;
    // The waiting events capture this action, so they are dropped before it goes.
    m_timers.Clear();
    engine::Destroy(Object());
}

void DialogueAction::DialogueFireEvent(int event, int parameter) {
    DialogueStep& step = base::Require(m_step);
    // Removal needs to know which action is meant, so it bypasses the step's general event
    // handler.
    if (event == static_cast<int>(DialogueEvent::ET_DESTROY)) return step.OnRemove(*this);
    step.DialogueFireEvent(static_cast<DialogueEvent>(event), parameter);
}

void DialogueAction::DialogueFireEventLater(float delay, int event, int parameter) {
    if (!m_released) m_timers.Wait(delay, [this, event, parameter] { DialogueFireEvent(event, parameter); });
}

void DialogueAction::DelayCallLuaFunction(float delay, const ScriptFunctionRef& function) const {
    if (function) engine::ActionTask::AfterDelay(delay, [function](const auto&) { function.CallIfSet(); });
}

std::shared_ptr<DStepInfo> DialogueAction::GetStepInfo() const {
    if (!m_entry) base::LogError("True");
    return m_entry;
}

void DialogueAction::OnUpdate() {
    m_timers.OnUpdate(engine::Time::Delta());
}

}  // namespace rivod
