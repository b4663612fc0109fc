/*
 * Keeps the current dialogue stage and the table that stages are read from. PlayStage ends the old
 * stage, starts a new one and then makes it current, and the stage reports back through Forget.
 * The table lives in a service beside the manager's handle, so the static loader works without a
 * manager.
 */
#include "battle/story/dialogue_mgr.h"

#include "engine/core/core.h"
#include "framework/config/game_tables.h"
#include "framework/facade/my_component_ctrl.h"

namespace rivod {
namespace {

struct Dialogues {
    engine::Handle<DialogueMgr> manager;
    std::optional<ConfigTable> table;
};

// A missing row and a row without a step list give the same empty result.
std::optional<DStageInfo> ReadStage(ConfigTable& table, int stageId) {
    const ConfigRow* row = table.UseRow(stageId);
    const base::Json::Array* entries = row ? row->GetList("step_index") : nullptr;
    if (!entries) return std::nullopt;
    DStageInfo info{.StageID = row->GetInt(ConfigTable::IdKey)};
    for (const base::Json& entry : *entries) info.stepIndices.push_back(entry.AsInt());
    return info;
}

}  // namespace

RIVOD_COMPONENT(DialogueMgr, "DialogueMgr");

engine::Handle<DialogueMgr> DialogueMgr::GetInst() {
    auto& manager = engine::Service<Dialogues>().manager;
    if (!manager) manager = MyComponentCtrl::Attach<DialogueMgr>("_DialogueMgr", true, {}, false, true);
    return manager;
}

std::optional<DStageInfo> DialogueMgr::LoadDialogueCofig(int stageId) {
    auto& table = engine::Service<Dialogues>().table;
    std::optional<DStageInfo> info;
    base::Guarded([&] {
        // Read on first use and kept until Clear drops it.
        if (!table) table = LoadGameTable("normal/DialogueBase");
        info = ReadStage(*table, stageId);
    });
    return info;
}

void DialogueMgr::PlayStage(int stageId) {
    if (stageId == 0) return;
    EndStage(true);

    // Taken after the old stage has ended. If Start leads to a nested PlayStage, m_stage differs
    // from this afterwards, and the newer stage must not be overwritten by the outer call.
    const auto before = m_stage;
    const auto stage = std::make_shared<DialogueStage>(this);
    stage->Start(stageId);
    // Unless its first step has already led on to another stage.
    if (!m_stage || m_stage == before) m_stage = stage;
}

void DialogueMgr::EndStage(bool endStep) {
    // The local copy keeps the stage alive while it exits, even if m_stage is emptied meanwhile.
    if (const auto stage = m_stage) stage->OnExit(0, endStep);
}

void DialogueMgr::Forget(const DialogueStage& stage) {
    if (m_stage.get() == &stage) m_stage = nullptr;
}

void DialogueMgr::Clear() {
    engine::Service<Dialogues>().table.reset();
}

void DialogueMgr::FireEvent(eConditionType condition, int) const {
    if (m_stage && (condition <= eConditionType::CT_NONE || condition >= eConditionType::CT_COUNT)) {
        base::LogError("[Dialogue]Stage event out of range!");
    }
}

int DialogueMgr::GetCurStepActionCount() const {
    return m_stage ? m_stage->CurrentStep().ActionCount() : -1;
}

int DialogueMgr::StageId() const {
    return base::Require(m_stage).Info().StageID;
}

}  // namespace rivod
