#pragma once

#include <memory>
#include <optional>

#include "battle/story/dialogue_stage.h"

namespace rivod {

enum class eConditionType {
    CT_NONE,
    CT_BATTLE_BEGIN,
    CT_BATTLE_END,
    CT_BATTLE_NUM,
    CT_BATTLE_END_RETURN_TOWN,
    CT_COUNT
};

/// Runs the conversations of the table "normal/DialogueBase", one at a time. What the player sees of them is up to
/// the script table GL_DialogueCtrl.
class DialogueMgr : public engine::Component {
public:
    static engine::Handle<DialogueMgr> GetInst();
    /// Nothing when the table has no such stage.
    static std::optional<DStageInfo> LoadDialogueCofig(int stageId);

    /// Ends the current stage and starts this one; 0 does nothing. A stage counts as current only once its first step
    /// has started, and then even when it could not be loaded or is over.
    void PlayStage(int stageId);
    void EndStage(bool endStep);
    void OnReset() { EndStage(true); }
    /// Forgets the current stage, whose actions live on.
    void ClearStage() { m_stage = nullptr; }
    /// The same, when `stage` is the current one.
    void Forget(const DialogueStage& stage);
    /// Has the table read again.
    void Clear();

    /// No stage reacts to a condition; one that is out of range is logged.
    void FireEvent(eConditionType condition, int parameter) const;
    /// -1 without a stage. Throws Error when the stage is on no step.
    int GetCurStepActionCount() const;
    /// Throws Error without a loaded stage.
    int StageId() const;

private:
    std::shared_ptr<DialogueStage> m_stage;
};

}  // namespace rivod
