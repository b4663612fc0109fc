/*
 * Publishes the battle stage, its formations and its timeline playback to Lua. Each RIVOD_BINDING
 * body chains calls that tie a script name, given as a string, to a C++ member, so a script call
 * ends in that member directly or in a small lambda that reshapes the arguments. A brace list
 * after a name supplies values for the trailing parameters that a script leaves out. The strings
 * are the contract with scripts: a C++ member can be renamed freely, but a string cannot.
 */
#include "battle/stage/host_battle_engine.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/timeline/host_cmt_base.h"
#include "binding/binding.h"

namespace rivod::binding {

RIVOD_BINDING(HostBattleEngineWrap) {
    using Stage = HostBattleEngine;
    // The defaults of CreateEffect cover its last five parameters in order, so adding or moving
    // one of them in C++ means changing this list at the same place. PlayerForce has both a getter
    // and a setter here.
    Class<Stage>(state, "HostBattleEngine")
        .Constructor<>()
        .Function<&Stage::GetActorRoot>("GetActorRoot")
        .Function<&Stage::GetBattleCameraRoot>("GetBattleCameraRoot")
        .Function<&Stage::ActiveTouchCamera>("ActiveTouchCamera")
        .Function<&Stage::ActiveBattleCamera>("ActiveBattleCamera")
        .Function<&Stage::CameraLookAtPos>("CameraLookAtPos", {false})
        .Function<&Stage::CameraLookAtActor>("CameraLookAtActor")
        .Function<&Stage::GetPSRoot>("GetPSRoot")
        .Function<&Stage::CreateEffect>("CreateEffect", {nullptr, false, Stage::kDefaultReleaseTime, false, nullptr})
        .Function("PlayEffectOnPosition",
                  [](const std::string& name, float x, float y, float z, float releaseTime) {
                      // Scripts pass three plain numbers, which are gathered here into one
                      // position. A call with 1, 0, 2 and no release time arrives as {1, 0, 2}
                      // with kDefaultReleaseTime.
                      return Stage::PlayEffectOnPosition(name, {x, y, z}, releaseTime);
                  },
                  {Stage::kDefaultReleaseTime})
        .Function<&Stage::Clear>("Clear")
        .Function<&Stage::Release>("Release")
        .Function<&Stage::GetSkillRoot>("GetSkillRoot")
        .Function<&Stage::PlayTimeLine>("PlayTimeLine", {false, CameraAnimMode::PLAY})
        .Function<&Stage::Pause>("Pause")
        .Function<&Stage::StopAllTimeLine>("StopAllTimeLine")
        .Property<&Stage::PlayerForce, &Stage::SetPlayerForce>("PlayerForce");
}

// Callbacks are registered at namespace scope, outside the binding bodies, under a dotted name
// that joins the class and the callback.
RIVOD_CALLBACK("HostBattleEngine.PauseEvent", HostBattleEngine::PauseEvent);
RIVOD_CALLBACK("HostBattleEngine.StopEvent", HostBattleEngine::StopEvent);

RIVOD_BINDING(HostBattleFormationWrap) {
    using Formation = HostBattleFormation;
    // PlayerForce and DefaultDis have a getter and no setter, so scripts change the force through
    // SetPlayerForce and cannot assign DefaultDis here.
    Class<Formation>(state, "HostBattleFormation")
        .Constructor<>()
        .Function("SetSceneCenter",
                  [](float x, float y, float z) {
                      Formation::SetSceneCenter({x, y, z});
                  })
        .Function<&Formation::SetFormationSize>("SetFormationSize")
        .Function<&Formation::SetPlayerForce>("SetPlayerForce")
        .Function("SetFormationPos",
                  [](int force, int slotId, float x, float y, float z) {
                      // The force comes before the slot, whereas Initialize of HostActorCtrl takes
                      // its force second. Both are ints, so swapped values raise no type error.
                      Formation::SetFormationPos(force, slotId, {x, y, z});
                  })
        .Function<&Formation::GetFormationCenterPos>("GetFormationCenterPos")
        .Function<&Formation::GetColumnFrontPos>("GetColumnFrontPos")
        .Function<&Formation::GetRowCenter>("GetRowCenter")
        .Function<&Formation::GetSameRowIds>("GetSameRowIds")
        .Function<&Formation::GetSameColIds>("GetSameColIds")
        .Property<&Formation::PlayerForce>("PlayerForce")
        .Property<&Formation::DefaultDis>("DefaultDis");
}

RIVOD_BINDING(PlayTimeLineModeWrap) {
    Enum<PlayTimeLineMode>(state, "PlayTimeLineMode").Named();
}

RIVOD_BINDING(HostCmtTimeLineCtrlWrap) {
    using Timeline = HostCmtTimeLineCtrl;
    using Actor = engine::Handle<engine::SceneObject>;
    // Two functions share the name Initialize: the timeline's own, with five arguments, and the
    // one of PoolCtrl, whose last flag may be left out. Overload picks one C++ signature where the
    // bare member pointer would be ambiguous. No constructor is published, so scripts cannot
    // create a timeline through this table.
    Class<Timeline, GameBase::PoolCtrl>(state, "HostCmtTimeLineCtrl")
        .Function<Overload<Actor, Actor, PlayTimeLineMode, bool, CameraAnimMode>(&Timeline::Initialize)>("Initialize")
        .Function<&GameBase::PoolCtrl::Initialize>("Initialize", {false})
        .Function<&Timeline::GetCurrentFrame>("GetCurrentFrame")
        .Function<&Timeline::StopLoop>("StopLoop")
        .Function<&Timeline::IsStopLoop>("IsStopLoop")
        .Function<&Timeline::IsPlaying>("IsPlaying")
        .Function<Overload<bool>(&Timeline::Stop)>("Stop", {false})
        .Function<&Timeline::Show>("Show")
        .ServiceField<&Timeline::Settings::FRAME_RATE>("FRAME_RATE")
        .Field<&Timeline::Length>("Length")
        .Field<&Timeline::IsCanPause>("IsCanPause")
        .Field<&Timeline::IsLoop>("IsLoop")
        .Field<&Timeline::LoopStart>("LoopStart")
        .Field<&Timeline::LoopEnd>("LoopEnd")
        .Field<&Timeline::CtrlBgmVolume>("CtrlBgmVolume")
        .Field<&Timeline::OwnerActor>("OwnerActor")
        .Field<&Timeline::TargetActor>("TargetActor")
        .Field<&Timeline::TimeLines>("TimeLines")
        .Field<&Timeline::TimeStartedPlaying>("TimeStartedPlaying")
        .Field<&Timeline::CompleteCallFunc>("CompleteCallFunc")
        .Property<&Timeline::CameraMode>("CameraMode")
        .Property<&Timeline::PlayMode>("PlayMode")
        .Property<&Timeline::PersistTime>("PersistTime");
}

}  // namespace rivod::binding
