/*
 * Makes the adventure scenes scriptable: the level controller, the node ranges, the map with its
 * area view, and the challenge view. Each binding body receives the script state and describes one
 * or two native classes as a chain of names tied to member pointers. Methods are bound as
 * functions, plain members as fields, and values that need code between script and member as
 * properties. No scene logic runs here; a script call goes straight to the native object, which
 * holds all the state.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "characters/actor/host_actor_ctrl.h"
#include "engine/render/camera.h"
#include "scenes/adventure/adv_challenge_ctrl.h"
#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/adventure/adventure_map_ctrl.h"
#include "scenes/adventure/scene_triggers.h"

namespace rivod::binding {

using engine::Component;
using engine::Quaternion;
using engine::Vector3;

// The aliases pair a native member with a FiniteField accessor, and the text in each is the name
// that the accessor has for the value. They are declared first because the chain below needs both
// halves, Read and Write, of the same alias. To expose another number this way, add an alias here
// and a Property line there; a Field line for the same member would give scripts a route around
// the accessor.
RIVOD_BINDING(AdventureLevelCtrlWrap) {
    using Level = AdventureLevelCtrl;
    using CameraOffset = FiniteField<&Level::m_CameraPosOffset, "camera offset", "", Level>;
    using CameraRotation = FiniteField<&Level::m_CameraRot, "camera rotation", "", Level>;
    using CameraOrigin = FiniteField<&Level::m_CameraOriginPos, "camera origin", "", Level>;
    using MoveSpeed = FiniteField<&Level::PlayerMoveSpeed, "move speed", "", Level>;
    using StepLength = FiniteField<&Level::MoveDisPerFrame, "distance a frame", "", Level>;
    using PetStepLength = FiniteField<&Level::PetMoveDisPerFrame, "pet's distance a frame", "", Level>;
    using PetMoveSpeed = FiniteField<&Level::PetMoveSpeed, "pet's move speed", "", Level>;
    using Acceleration = FiniteField<&Level::PlayerMoveAcceleration, "acceleration", "", Level>;
    using AnimationSpeed = FiniteField<&Level::PlayerMoveAniSpeed, "walk animation speed", "", Level>;
    using GoalGap = FiniteField<&Level::OffsetOfDesAndMaster, "gap to the goal", "", Level>;
    using PetGap = FiniteField<&Level::OffsetOfPetAndMaster, "gap to the pet", "", Level>;
    using FacingAngle = FiniteField<&Level::NpcForwardHalfAngle, "facing half angle", "", Level>;
    using NodeMoveSpeed = FiniteField<&Level::NodeMoveSpeed, "node move speed", "", Level>;
    using NodeAcceleration = FiniteField<&Level::NodeMoveAcceleration, "node acceleration", "", Level>;
    // The strings are what scripts look up, so they are a contract of their own: renaming a native
    // member is harmless as long as its string stays, while changing a string breaks the scripts
    // that use it. That holds for odd spellings too, such as "SetOwePlayerStopDistance" and
    // "m_MainCameraOrginPos". Speeds, step lengths, gaps, angles and three of the camera values go
    // through the FiniteField accessors. Flags, scene objects, the pan callback,
    // m_MainCameraOrginPos and m_CameraAndPlayerOffset are plain fields. PanLeftCallback can be
    // reached both as a field and through SetPanLeftCallbackFunc.
    Class<Level, SceneDollBase>(state, "AdventureLevelCtrl")
        .Function<&Level::SetUseSubCamera>("SetUseSubCamera")
        .Function<&Level::ResetCameraPos>("ResetCameraPos")
        .Function<&Level::InitLevel>("InitLevel")
        .Function<&Level::AddCameraLayerNames>("AddCameraLayerNames")
        .Function<&Level::SetSwitchScreenParam>("SetSwitchScreenParam")
        .Function<&Level::DoSwitchScreen>("DoSwitchScreen")
        .Function<&Level::SetSwitchScreenBlackBGShow>("SetSwitchScreenBlackBGShow")
        .Function<&Level::SetSwitchScreenPrefabName>("SetSwitchScreenPrefabName")
        .Function<&Level::ReleaseSwitchScreen>("ReleaseSwitchScreen")
        .Function<&Level::ResetAll>("ResetAll")
        .Function<&Level::SetUpdateCameraPosState>("SetUpdateCameraPosState")
        .Function<&Level::CreateOwnPlayer>("CreateOwnPlayer")
        .Function<&Level::SetOwePlayerStopDistance>("SetOwePlayerStopDistance")
        .Function<&Level::SetOwnPlayerCanRunState>("SetOwnPlayerCanRunState")
        .Function<&Level::SetCanUseJoyStick>("SetCanUseJoyStick")
        .Function<&Level::CreatePet>("CreatePet")
        .Function<&Level::RandomPoint>("RandomPoint")
        .Function<&Level::LoadNode>("LoadNode")
        .Function<&Level::NodeChangeModel>("NodeChangeModel")
        .Function<&Level::SetNodeShowState>("SetNodeShowState")
        .Function<&Level::LetNodeStopMove>("LetNodeStopMove")
        .Function<&Level::LetNodeCanMove>("LetNodeCanMove")
        .Function<&Level::LetNodeStartMonsterEvent>("LetNodeStartMonsterEvent")
        .Function<&Level::CallNodeStartMonsterEvent>("CallNodeStartMonsterEvent")
        .Function<&Level::NodeDie>("NodeDie")
        .Function<&Level::NodeMonsterMoveToPlayer>("NodeMonsterMoveToPlayer")
        .Function<&Level::GetNodeObj>("GetNodeObj")
        .Function<&Level::GetNodeModelObj>("GetNodeModelObj")
        .Function<&Level::SetNodeModelCustomPosRot>("SetNodeModelCustomPosRot")
        .Function<&Level::RemoveNode>("RemoveNode")
        .Function<&Level::SetAllNodeObjShowState>("SetAllNodeObjShowState")
        .Function<&Level::SetEventRangeFunc>("SetEventRangeFunc")
        .Function<&Level::GetSubCamera>("GetSubCamera")
        .Function<&Level::GetUICamera>("GetUICamera")
        .Function<&Level::LetNpcRandomWalk>("LetNpcRandomWalk")
        .Function<&Level::LetNpcFaceToPlayer>("LetNpcFaceToPlayer")
        .Function<&Level::LetPlayerFaceToNpc>("LetPlayerFaceToNpc")
        .Function<&Level::DelayCallLuaFunction>("DelayCallLuaFunction")
        .Function<&Level::OwnPlayerPlayAnim>("OwnPlayerPlayAnim")
        .Function<&Level::SetOwnPlayerShowState>("SetOwnPlayerShowState")
        .Function<&Level::SetOwnPlayerCustomPosRot>("SetOwnPlayerCustomPosRot")
        .Function<&Level::SetCameraPosLimit>("SetCameraPosLimit")
        .Function<&Level::SetCameraPosLeftLimit>("SetCameraPosLeftLimit")
        .Function<&Level::SetCameraPosRightLimit>("SetCameraPosRightLimit")
        .Function<&Level::SetCameraPosLeftLimitObj>("SetCameraPosLeftLimitObj")
        .Function<&Level::SetCameraPosRightLimitObj>("SetCameraPosRightLimitObj")
        .Function<&Level::ResetLastOkCameraPos>("ResetLastOkCameraPos")
        .Function<&Level::AddExcludeOnUIModuleList>("AddExcludeOnUIModuleList")
        .Function<&Level::SetPanCheckMoveValue>("SetPanCheckMoveValue")
        .Function<&Level::SetPanLeftCallbackFunc>("SetPanLeftCallbackFunc")
        .Function<&Level::SetTapCallbackFunc>("SetTapCallbackFunc")
        .Function<&Level::LetOwnPlayerAutoGoTo>("LetOwnPlayerAutoGoTo")
        .Function<&Level::StopOwnPlayerAutoGoTo>("StopOwnPlayerAutoGoTo")
        .Function<&Level::GetOwnActorCtrl>("GetOwnActorCtrl")
        .Function<&Level::GetOwnPetActorCtrl>("GetOwnPetActorCtrl")
        .Function<&Level::GetNodeActorCtrl>("GetNodeActorCtrl")
        .Field<&Level::m_MainCameraOrginPos>("m_MainCameraOrginPos")
        .Field<&Level::m_CameraAndPlayerOffset>("m_CameraAndPlayerOffset")
        .Field<&Level::SceneObj>("SceneObj")
        .Field<&Level::PlayerRoot>("PlayerRoot")
        .Field<&Level::EventRoot>("EventRoot")
        .Field<&Level::PlayerMoveObj>("PlayerMoveObj")
        .Field<&Level::PlayerPetMoveObj>("PlayerPetMoveObj")
        .Field<&Level::PlayerModelObj>("PlayerModelObj")
        .Field<&Level::PlayerPetModelObj>("PlayerPetModelObj")
        .Property("m_CameraPosOffset", &CameraOffset::Read, &CameraOffset::Write)
        .Property("m_CameraRot", &CameraRotation::Read, &CameraRotation::Write)
        .Property("m_CameraOriginPos", &CameraOrigin::Read, &CameraOrigin::Write)
        .Property("PlayerMoveSpeed", &MoveSpeed::Read, &MoveSpeed::Write)
        .Field<&Level::MoveIsUseTimeDelta>("MoveIsUseTimeDelta")
        .Property("MoveDisPerFrame", &StepLength::Read, &StepLength::Write)
        .Field<&Level::PetMoveIsUseTimeDelta>("PetMoveIsUseTimeDelta")
        .Property("PetMoveDisPerFrame", &PetStepLength::Read, &PetStepLength::Write)
        .Property("PetMoveSpeed", &PetMoveSpeed::Read, &PetMoveSpeed::Write)
        .Field<&Level::IsPetUseJoystickMode>("IsPetUseJoystickMode")
        .Property("PlayerMoveAcceleration", &Acceleration::Read, &Acceleration::Write)
        .Property("PlayerMoveAniSpeed", &AnimationSpeed::Read, &AnimationSpeed::Write)
        .Property("OffsetOfDesAndMaster", &GoalGap::Read, &GoalGap::Write)
        .Property("OffsetOfPetAndMaster", &PetGap::Read, &PetGap::Write)
        .Property("NpcForwardHalfAngle", &FacingAngle::Read, &FacingAngle::Write)
        .Field<&Level::IsCanJoyStickUntilAutoGoto>("IsCanJoyStickUntilAutoGoto")
        .Property("NodeMoveSpeed", &NodeMoveSpeed::Read, &NodeMoveSpeed::Write)
        .Property("NodeMoveAcceleration", &NodeAcceleration::Read, &NodeAcceleration::Write)
        .Field<&Level::PanLeftCallback>("PanLeftCallback")
        .Field<&Level::CanClick>("CanClick");
}

// Lets scripts shape the range around a node. The collider can be removed and created again from a
// script, separately from the calls that set the type, length and angle of the range.
RIVOD_BINDING(NodeRangeWrap) {
    // The range length is offered through a setter and a getter, with no field beside them. The
    // forward angle is offered twice, through SetForwardAngle and as the bare member
    // m_fForwardAngle. Access through the field does not run the method, so work added to
    // SetForwardAngle will not happen for scripts that use the field.
    Class<NodeRange, Component>(state, "NodeRange")
        .Function<&NodeRange::RemoveCollider>("RemoveCollider")
        .Function<&NodeRange::ReCreateCollider>("ReCreateCollider")
        .Function<&NodeRange::SetRangeType>("SetRangeType")
        .Function<&NodeRange::SetRangeLength>("SetRangeLength")
        .Function<&NodeRange::GetRangeLength>("GetRangeLength")
        .Function<&NodeRange::SetForwardAngle>("SetForwardAngle")
        .Field<&NodeRange::m_Color>("m_Color")
        .Field<&NodeRange::m_fForwardAngle>("m_fForwardAngle");
}

// Binds two classes in one body, the map controller and DungeonMapPect, so both become known to
// the script state together.
RIVOD_BINDING(AdventureMapCtrlWrap) {
    using Map = AdventureMapCtrl;
    // GetCurrentCamPosAndRot has two native overloads, and a bare member pointer to it would be
    // ambiguous, so Overload picks each by its parameter types. Both take the position as a
    // Vector3 reference; the second argument is a Quaternion in one and a Vector3 in the other.
    // They share one script name, so what a script passes second is what sets them apart.
    // CurvePect is read from one native member and written through SetCurvePect.
    Class<Map, Component>(state, "AdventureMapCtrl")
        .Function<&Map::InitCallback>("InitCallback")
        .Function<Overload<Vector3&, Quaternion&>(&Map::GetCurrentCamPosAndRot)>("GetCurrentCamPosAndRot")
        .Function<Overload<Vector3&, Vector3&>(&Map::GetCurrentCamPosAndRot)>("GetCurrentCamPosAndRot")
        .Field<&Map::IsCanMoveCamera>("IsCanMoveCamera")
        .Property<&Map::CurvePect, &Map::SetCurvePect>("CurvePect");
    // AreaPect has a getter and no setter, which makes it read-only for scripts. DungeonMapPect
    // exposes nothing else here.
    Class<DungeonMapPect, Component>(state, "DungeonMapPect").Property<&DungeonMapPect::AreaPect>("AreaPect");
}

// Gives scripts the challenge view: moving the focus and going back, resetting, and finding the
// anchor of a boss.
RIVOD_BINDING(AdvChallengeCtrlWrap) {
    // The first place in Property is the getter and the second the setter. The nullptr in the
    // first place makes EnableCtrl write-only: a script can switch control on or off but has to
    // remember the state itself if it needs it later. LuaSelf and TapAction are plain fields, so
    // scripts reach them with no method in between.
    Class<AdvChallengeCtrl, Component>(state, "AdvChallengeCtrl")
        .Function<&AdvChallengeCtrl::Focus>("Focus")
        .Function<&AdvChallengeCtrl::Back>("Back")
        .Function<&AdvChallengeCtrl::Reset>("Reset")
        .Function<&AdvChallengeCtrl::GetBossAnchor>("GetBossAnchor")
        .Field<&AdvChallengeCtrl::LuaSelf>("LuaSelf")
        .Field<&AdvChallengeCtrl::TapAction>("TapAction")
        .Property<nullptr, &AdvChallengeCtrl::SetEnableCtrl>("EnableCtrl");
}

}  // namespace rivod::binding
