/*
 * Makes the town scene scriptable: its controller, the hologram shader control and a highlight
 * helper. Most entries lead straight to a native method. Small lambdas stand where scripts pass a
 * scene object as a number, where a name is kept that does nothing, or where the main camera does
 * the work. The town and shader controllers can also be reached through getters in the
 * "HostFramework.LuaHelper" library.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "characters/bubble/bubble_info.h"
#include "engine/render/camera.h"
#include "scenes/town/hologram.h"
#include "scenes/town/town_scene_control.h"

namespace rivod::binding {
namespace {

using engine::Vector3;
using Town = GameTownSceneControl;

// Turns the name of a game object into its scene object type, handed back through the last
// argument, and returns whether there is one. The town is not used; it is a parameter so that
// scripts can call this as a method of the controller.
bool ChangeGameObjectNameToSceneObjEnum(Town&, const std::string& name, SceneObjEnum& type) {
    // The output is written even when the name is unknown, so the caller's earlier value does not
    // survive a failed lookup.
    type = SceneObjOfName(name).value_or(SceneObjEnum::None);
    // None doubles as the sign of failure: an unknown name gives None and false, and so would a
    // name that mapped to None.
    return type != SceneObjEnum::None;
}

}  // namespace

// Scripts name an anchor by its number.
RIVOD_BINDING(GameTownSceneControlWrap) {
    using MoveSpeed = FiniteField<&Town::PlayerMoveSpeed, "move speed", "", Town>;
    using StepLength = FiniteField<&Town::MoveDisPerFrame, "distance a frame", "", Town>;
    using Acceleration = FiniteField<&Town::PlayerMoveAcceleration, "acceleration", "", Town>;
    using AnimationSpeed = FiniteField<&Town::PlayerMoveAniSpeed, "walk animation speed", "", Town>;
    using SyncInterval = FiniteField<&Town::m_fSyncPosTime, "position sync interval", "", Town>;
    using ViewLength = FiniteField<&Town::CheckCameraCanViewLength, "view length", "", Town>;
    using DoorOpenTime = FiniteField<&Town::OwnPlayerLeaveHomeDoorOpenTime, "door opening time", "", Town>;
    using LeaveHomeTime = FiniteField<&Town::OwnPlayerLeaveHomeAniTime, "leaving time", "", Town>;
    // The lambdas that take "int type" cast it to SceneObjEnum, so a script's 3 reaches the town
    // as SceneObjEnum(3). InOut applies to the function registered just before it, here the four
    // position getters; putting a new entry between such a pair would move the mark to the wrong
    // function. RandomPoint names two native methods that differ in their parameters.
    // WorldToScreenPoint ignores the town and asks whichever camera is the main one at the time of
    // the call. LoadSceneNode accepts the call and does nothing.
    Class<Town, SceneDollBase>(state, "GameTownSceneControl")
        .Function<&Town::GetInst>("GetInst")
        .Function("LoadSceneNode", [](Town&) {})
        .Function<&Town::SetCanHideObjShowState>("SetCanHideObjShowState")
        .Function("GetSceneObjPos", [](Town& town, int type,
                                       Vector3& position) { return town.GetSceneObjPos(SceneObjEnum(type), position); })
        .Function("GetSceneObj",
                  [](Town& town, int type, Town::Node& object) { return town.GetSceneObj(SceneObjEnum(type), object); })
        .Function("GetSceneBubbleInfo",
                  [](Town& town, int type, engine::Handle<BubbleInfo>& bubble) {
                      // The handle is a reference that goes on to the town, which can fill it in,
                      // while the town's own result is returned separately.
                      return town.GetSceneBubbleInfo(SceneObjEnum(type), bubble);
                  })
        .Function<&Town::SetClickObjCallbackLuaFunc>("SetClickObjCallbackLuaFunc")
        .Function<&ChangeGameObjectNameToSceneObjEnum>("ChangeGameObjectNameToSceneObjEnum")
        .Function<&Town::CreateGroundEffect>("CreateGroundEffect")
        .Function<&Town::DeleteGroundEffect>("DeleteGroundEffect")
        .Function<&Town::ResetModelShadowCaster>("ResetModelShadowCaster")
        .Function<&Town::CreateOwnPlayer>("CreateOwnPlayer")
        .Function<&Town::SetCanUseJoyStick>("SetCanUseJoyStick")
        .Function<&Town::ReCreateOwnPlayer>("ReCreateOwnPlayer")
        .Function<&Town::ReCreatePet>("ReCreatePet")
        .Function<&Town::ResetCameraTarget>("ResetCameraTarget")
        .Function<&Town::CreatePet>("CreatePet")
        .Function<&Town::SetOwnHeadWord>("SetOwnHeadWord")
        .Function<&Town::CreateOtherPlayer>("CreateOtherPlayer")
        .Function<&Town::SetOnePlayerHeadWord>("SetOnePlayerHeadWord")
        .Function<&Town::GetOnePlayerPos>("GetOnePlayerPos")
        .InOut()
        .Function<&Town::GetPetPos>("GetPetPos")
        .InOut()
        .Function<&Town::GetPetObj>("GetPetObj")
        .Function<&Town::GetOwnPlayerPos>("GetOwnPlayerPos")
        .InOut()
        .Function<&Town::GetOwnPetPos>("GetOwnPetPos")
        .InOut()
        .Function<&Town::CreateNPC>("CreateNPC")
        .Function<&Town::SetOneNPCHeadWord>("SetOneNPCHeadWord")
        .Function<&Town::RemoveOneNpc>("RemoveOneNpc")
        .Function<&Town::RemoveAllNpc>("RemoveAllNpc")
        .Function<&Town::LetNPCPlayAni>("LetNPCPlayAni")
        .Function<&Town::OwnPlayerGoto>("OwnPlayerGoto")
        .Function<&Town::OwnPlayerGotoObj>("OwnPlayerGotoObj")
        .Function<&Town::SetOwnPlayerTargetObj>("SetOwnPlayerTargetObj")
        .Function<&Town::OnePlayerGoto>("OnePlayerGoto")
        .Function<&Town::RemoveOnePlayer>("RemoveOnePlayer")
        .Function<&Town::RemoveOnePet>("RemoveOnePet")
        .Function<&Town::RemoveAllPlayer>("RemoveAllPlayer")
        .Function<&Town::RandomPointWithin>("RandomPoint")
        .Function<&Town::RandomPoint>("RandomPoint")
        .Function("WorldToScreenPoint",
                  [](Town&, Vector3 point) { return engine::Camera::Main()->WorldToScreenPoint(point); })
        .Function<&Town::SyncOwnPlayerPos>("SyncOwnPlayerPos")
        .Function<&Town::Release>("Release")
        .Function<&Town::EnterTownWithLeaveHomeAni>("EnterTownWithLeaveHomeAni")
        .Function<&Town::EnterTownWithFirstEnterTownAni>("EnterTownWithFirstEnterTownAni")
        .Function<&Town::EnterTownWithNoAni>("EnterTownWithNoAni")
        .Function<&Town::CameraAniState>("CameraAniState")
        .Function<&Town::SetAllDollShowState>("SetAllDollShowState")
        .Function<&Town::SetNpcShowState>("SetNpcShowState")
        .Function<&Town::ModifyPlayerNickName>("ModifyPlayerNickName")
        .Function<&Town::StopOwnPlayerWalk>("StopOwnPlayerWalk")
        .Function<&Town::SetHomeDoorObstacleState>("SetHomeDoorObstacleState")
        .Function<&Town::TryPlayLeaveHome>("TryPlayLeaveHome")
        .Function<&Town::TryPlayGoHome>("TryPlayGoHome")
        .Function<&Town::SetOwnPlayerCanClick>("SetOwnPlayerCanClick")
        .Function<&Town::GetOwnPlayerObj>("GetOwnPlayerObj")
        .Function(
            "SetSceneObjHeadLookCameraTarget",
            [](Town& town, int type, bool frames) { town.SetSceneObjHeadLookCameraTarget(SceneObjEnum(type), frames); })
        .Function<&Town::SetOwnPlayerCanRunState>("SetOwnPlayerCanRunState")
        .Function<&Town::GetHeadLookCameraYawAngle>("GetHeadLookCameraYawAngle")
        .Function<&Town::AddExcludeOnUIModuleList>("AddExcludeOnUIModuleList")
        .Function<&Town::SetPanCheckMoveValue>("SetPanCheckMoveValue")
        .Function<&Town::SetJoyStickUIPenetrateArea>("SetJoyStickUIPenetrateArea")
        .Function<&Town::SetPanLeftCallbackFunc>("SetPanLeftCallbackFunc")
        .Function<&Town::AddHologramMaterial>("AddHologramMaterial")
        .Function<&Town::RemoveHologramMaterial>("RemoveHologramMaterial")
        .Function<&Town::SetLoadModelOkFunc>("SetLoadModelOkFunc")
        .Property("PlayerMoveSpeed", &MoveSpeed::Read, &MoveSpeed::Write)
        .Field<&Town::MoveIsUseTimeDelta>("MoveIsUseTimeDelta")
        .Property("MoveDisPerFrame", &StepLength::Read, &StepLength::Write)
        .Property("PlayerMoveAcceleration", &Acceleration::Read, &Acceleration::Write)
        .Property("PlayerMoveAniSpeed", &AnimationSpeed::Read, &AnimationSpeed::Write)
        .Property("m_fSyncPosTime", &SyncInterval::Read, &SyncInterval::Write)
        .Field<&Town::IsCanJoyStickUntilAutoGoto>("IsCanJoyStickUntilAutoGoto")
        .Property("CheckCameraCanViewLength", &ViewLength::Read, &ViewLength::Write)
        .Field<&Town::CheckCameraCanViewBound>("CheckCameraCanViewBound")
        .Property("OwnPlayerLeaveHomeDoorOpenTime", &DoorOpenTime::Read, &DoorOpenTime::Write)
        .Property("OwnPlayerLeaveHomeAniTime", &LeaveHomeTime::Read, &LeaveHomeTime::Write)
        .Field<&Town::ClickObjFunc>("ClickObjFunc")
        .Field<&Town::PanLeftCallback>("PanLeftCallback")
        .Field<&Town::CanClick>("CanClick")
        .Property<&Town::OwnPlayerObj>("OwnPlayerObj")
        // Scripts have always got the player's doll here too; GetPetObj gives the pet's.
        .Property<&Town::OwnPlayerObj>("OwnPetObj");
    // Offers GetInst a second time, as a library function. The name spells out the town because
    // the guild, the home and the town's shader control add getters to the same library.
    Library(state, "HostFramework.LuaHelper").Function<&Town::GetInst>("GetGameTownSceneControl");
}

// Covers the shader control, which is a component of its own and not part of the town controller.
RIVOD_BINDING(GameTownShaderControlWrap) {
    using Shaders = GameTownShaderControl;
    // AddHologramMaterial and RemoveHologramMaterial also exist on GameTownSceneControl under the
    // same names. They are separate native methods, so a change to the signature of one leaves the
    // other's binding as it is.
    Class<Shaders, engine::Component>(state, "GameTownShaderControl")
        .Function<&Shaders::GetInst>("GetInst")
        .Function<&Shaders::AddHologramMaterial>("AddHologramMaterial")
        .Function<&Shaders::RemoveHologramMaterial>("RemoveHologramMaterial");
    // The getter's name differs from the town controller's by "Shader" in place of "Scene"; the
    // two return different objects, so they must not be swapped.
    Library(state, "HostFramework.LuaHelper").Function<&Shaders::GetInst>("GetGameTownShaderControl");
}

// Exposes a single member and no methods, so all that scripts can do with the helper through this
// table is reach its highlight object.
RIVOD_BINDING(HighLightHelperWrap) {
    // The script name keeps the native spelling in lower case with an underscore, unlike the names
    // around it, and scripts must match it exactly.
    Class<HighLightHelper, engine::Component>(state, "HighLightHelper")
        .Field<&HighLightHelper::highlight_obj>("highlight_obj");
}

}  // namespace rivod::binding
