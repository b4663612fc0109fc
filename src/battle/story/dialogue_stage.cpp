/*
 * Runs a conversation as a chain of steps and lets scripts steer it from their callbacks. Start
 * sorts the table's entries into steps, and GoNextStep ends one step and enters another. Step and
 * stage call into each other: a step that runs out of actions moves the stage on, and the stage
 * ends its step. m_moves goes up before scripts are called, so an interrupted call can tell that
 * it is out of date.
 */
#include "battle/story/dialogue_stage.h"

#include "battle/kept_root.h"
#include "battle/story/dialogue_action.h"
#include "battle/story/dialogue_mgr.h"
#include "engine/core/core.h"
#include "framework/helpers/util.h"

namespace rivod {
namespace {

constexpr int kStepsPerEntry = 100;
constexpr int kStay = -1;

struct ActionRoot : KeptRoot {
    ActionRoot() : KeptRoot("DialogueActionRoot") {}
};

}  // namespace

void DialogueStep::OnEnter() {
    DropReleased();
    if (m_actions.empty()) {
        const auto root = engine::Service<ActionRoot>().Get()->GetTransform();
        for (const auto& entry : m_entries) {
            const auto action = engine::SceneObject::Create(kDialogueScript, root)->AddComponent<DialogueAction>();
            action->Attach(m_stage.shared_from_this(), *this, entry);
            m_actions.push_back(action);
        }
    }
    // Begin calls scripts that may change m_actions, so the loop walks a copy and skips handles
    // that have become empty.
    for (const auto action : std::vector(m_actions)) {
        if (action) action->Begin();
    }
}

void DialogueStep::OnExit(int nextStep, bool endStep) {
    if (m_actions.empty()) return;
    // GoNextStep exits this step itself with kStay when it finds the step to go to. When it finds
    // none, the stage closes without doing so, and the loop below ends the last step's actions.
    if (nextStep >= 0) m_stage.GoNextStep(nextStep);
    for (const auto action : std::vector(m_actions)) {
        if (action && endStep) action->End();
        if (action) action->Release();
    }
    DropReleased();
}

void DialogueStep::DialogueFireEvent(DialogueEvent event, int parameter) {
    switch (event) {
        case DialogueEvent::ET_GO_NEXT_STEP: return OnExit(parameter, true);
        case DialogueEvent::ET_CLOSE_STAGE:
        case DialogueEvent::ET_GO_NEXT_STAGE:
            // Scripts rely on the switch passing through the following step.
            OnExit(event == DialogueEvent::ET_CLOSE_STAGE ? kStay : 0, true);
            return m_stage.OnExit(parameter, true);
        default: return;
    }
}

void DialogueStep::OnRemove(DialogueAction& action) {
    if (std::erase(m_actions, &action) == 0) base::LogError("[Dialogue]Remove failed!");
    action.Release();
    if (m_actions.empty()) m_stage.GoNextStep(0);
}

void DialogueStep::DropReleased() {
    std::erase_if(m_actions, [](engine::Handle<DialogueAction> action) { return !action || action->IsReleased(); });
}

void DialogueStage::Start(int stageId) {
    m_info = DialogueMgr::LoadDialogueCofig(stageId);
    if (!m_info) return base::LogError("LoadDialogueCofig Error, _iIndex : {0}", stageId);
    for (const int index : m_info->stepIndices) {
        const DStepInfo entry{stageId, index, index % kStepsPerEntry};
        // Indices 103 and 203 both give step 3: the second finds the step that the first made and
        // adds its entry there.
        m_steps.try_emplace(entry.step_id, *this).first->second.AddEntry(entry);
    }
    // Must not be 0 here, or GoNextStep would take the stage for stopped and close it.
    m_stepId = 1;
    GoNextStep(1);
}

void DialogueStage::GoNextStep(int stepId) {
    if (m_stepId == 0) return OnExit(0, true);
    m_stepId = stepId != 0 ? stepId : m_stepId + 1;
    const auto found = m_steps.find(m_stepId);
    DialogueStep* const previous = std::exchange(m_step, found != m_steps.end() ? &found->second : nullptr);
    if (!m_step) return OnExit(0, true);

    const unsigned move = ++m_moves;
    if (previous) previous->OnExit(kStay, true);
    // A script called by the previous step's end may have moved or closed the stage, which raises
    // m_moves. This call then leaves the entering to the later one.
    if (move == m_moves) m_step->OnEnter();
}

void DialogueStage::OnExit(int nextStageId, bool endStep) {
    ++m_moves;
    // An end callback may move on to a further step, which must end too.
    for (DialogueStep* ended = nullptr; m_step && m_step != ended;) {
        ended = m_step;
        ended->OnExit(kStay, endStep);
    }
    m_step = nullptr;
    m_stepId = 0;

    // PlayStage exits this stage once more, so a switch passes through the close callback too.
    if (nextStageId != 0) return m_manager->PlayStage(nextStageId);
    if (m_manager) m_manager->Forget(*this);
    HostFramework::Util::CallMethod(kDialogueScript, "OnCloseUICallBack");
}

}  // namespace rivod
