/*
 * Publishes the story dialogue classes to Lua: the manager that plays stages, the actions that
 * fire events, the step record and the text player. Scripts reach the manager through a getter in
 * a shared helper library, since its class has no constructor here. DStepInfo is the one type of
 * the group that scripts can construct.
 */
#include "battle/story/dialogue_action.h"
#include "battle/story/dialogue_mgr.h"
#include "battle/story/drama_word_play.h"
#include "binding/binding.h"
#include "binding/engine/finite_field.h"

namespace rivod::binding {

RIVOD_BINDING(DialogueMgrWrap) {
    Class<DialogueMgr, engine::Component>(state, "DialogueMgr")
        .Function<&DialogueMgr::Clear>("Clear")
        .Function<&DialogueMgr::OnReset>("OnReset")
        .Function<&DialogueMgr::ClearStage>("ClearStage")
        .Function<&DialogueMgr::PlayStage>("PlayStage")
        .Function<&DialogueMgr::FireEvent>("FireEvent")
        .Function<&DialogueMgr::GetCurStepActionCount>("GetCurStepActionCount")
        .Property<&DialogueMgr::StageId>("StageId");
    // The getter is filed under HostFramework.LuaHelper rather than the class, and under a longer
    // name than GetInst, because other classes add their own GetInst to the same library.
    Library(state, "HostFramework.LuaHelper").Function<&DialogueMgr::GetInst>("GetDialogueMgr");
}

RIVOD_BINDING(DialogueActionWrap) {
    // Two C++ methods answer to DialogueFireEvent. DialogueFireEventLater needs all its arguments,
    // while the other fills its last one with 0 when it is omitted.
    Class<DialogueAction, engine::Component>(state, "DialogueAction")
        .Function<&DialogueAction::GetStepInfo>("GetStepInfo")
        .Function<&DialogueAction::DialogueFireEventLater>("DialogueFireEvent")
        .Function<&DialogueAction::DialogueFireEvent>("DialogueFireEvent", {0})
        .Function<&DialogueAction::DelayCallLuaFunction>("DelayCallLuaFunction")
        .Property<&DialogueAction::DStageID>("DStageID")
        .Property<&DialogueAction::DStepID>("DStepID")
        .Property<&DialogueAction::DoNotOperating>("DoNotOperating");
}

RIVOD_BINDING(DStepInfoWrap) {
    Class<DStepInfo>(state, "DStepInfo")
        .Constructor<>()
        .Field<&DStepInfo::stage_id>("stage_id")
        .Field<&DStepInfo::step_index>("step_index")
        .Field<&DStepInfo::step_id>("step_id");
}

RIVOD_BINDING(DramaWordPlayWrap) {
    using Speed = FiniteField<&DramaWordPlay::speed, "speed">;
    using FinishDelay = FiniteField<&DramaWordPlay::CallFinishedTime, "finishing delay">;
    // The speed and CallFinishedTime go through the Read and Write of FiniteField; a plain Field
    // would bypass them.
    Class<DramaWordPlay, engine::Component>(state, "DramaWordPlay")
        .Function<&DramaWordPlay::PlayDrama>("PlayDrama")
        .Function<&DramaWordPlay::ShowAllText>("ShowAllText")
        .Property("speed", &Speed::Read, &Speed::Write)
        .Field<&DramaWordPlay::onPlayFinishedLua>("onPlayFinishedLua")
        .Property("CallFinishedTime", &FinishDelay::Read, &FinishDelay::Write);
}

}  // namespace rivod::binding
