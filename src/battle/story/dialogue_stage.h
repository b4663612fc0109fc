#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"

// A stage is one conversation, a step what is shown at one time, and an action one entry of a step. Every start, end
// and close calls a script, which may fire any event from there: callers hold the stage for the length of a call.

namespace rivod {

class DialogueAction;
class DialogueMgr;
class DialogueStage;

/// The script table that shows the dialogue.
inline constexpr const char* kDialogueScript = "GL_DialogueCtrl";

enum class DialogueEvent { ET_DESTROY, ET_GO_NEXT_STEP, ET_CLOSE_STAGE, ET_GO_NEXT_STAGE };

struct DStageInfo {
    int StageID = 0;
    /// No column of the table sets it.
    int DoNotOperating = 0;
    std::vector<int> stepIndices;
};

/// One entry of a stage. The last two digits of its index are its step; the rest tells a step's entries apart.
struct DStepInfo {
    int stage_id = 0;
    int step_index = 0;
    int step_id = 0;
};

class DialogueStep {
public:
    explicit DialogueStep(DialogueStage& stage) : m_stage(stage) {}

    void AddEntry(const DStepInfo& entry) { m_entries.push_back(std::make_shared<DStepInfo>(entry)); }
    int ActionCount() const { return static_cast<int>(m_actions.size()); }

    /// Makes the actions, and starts them in order.
    void OnEnter();
    /// Moves the stage on to `nextStep` (0 for the following one) unless that is negative, then ends and releases the
    /// actions. Does nothing without any.
    void OnExit(int nextStep, bool endStep);
    void DialogueFireEvent(DialogueEvent event, int parameter);
    /// Releases one action without ending it. After the last, the stage moves on.
    void OnRemove(DialogueAction& action);

private:
    void DropReleased();

    DialogueStage& m_stage;
    std::vector<std::shared_ptr<DStepInfo>> m_entries;
    std::vector<engine::Handle<DialogueAction>> m_actions;
};

/// Played once. It keeps its steps to its end, and its actions keep it.
class DialogueStage : public std::enable_shared_from_this<DialogueStage> {
public:
    explicit DialogueStage(engine::Handle<DialogueMgr> manager) : m_manager(manager) {}

    /// Loads the stage and enters its step 1. One that can't be loaded is logged, and calls no script.
    void Start(int stageId);
    /// To `stepId`, or the following step for 0. Closes the stage when there is no such step.
    void GoNextStep(int stepId);
    /// Plays `nextStageId` afterwards, or for 0 has the script close its panels.
    void OnExit(int nextStageId, bool endStep);

    /// Throws Error for a stage that could not be loaded.
    const DStageInfo& Info() const { return base::Require(m_info); }
    /// Throws Error when there is none.
    const DialogueStep& CurrentStep() const { return base::Require(m_step); }

private:
    engine::Handle<DialogueMgr> m_manager;
    std::optional<DStageInfo> m_info;
    std::map<int, DialogueStep> m_steps;
    DialogueStep* m_step = nullptr;
    /// 0 while the stage is not running.
    int m_stepId = 0;
    /// Counts the changes of step, by which a call sees that a script has overtaken it.
    unsigned m_moves = 0;
};

}  // namespace rivod
