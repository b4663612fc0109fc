/*
 * Makes the guild and home scene controllers scriptable, both on top of SceneDollBase. Each
 * binding first describes its class and then adds a getter for the instance to the
 * "HostFramework.LuaHelper" library, so scripts can reach the same controller by either route.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "scenes/guild/guild_scene_control.h"
#include "scenes/home/home_scene_control.h"

namespace rivod::binding {

// The three movement values go through FiniteField accessors, whose aliases must be declared
// before the chain that uses them.
RIVOD_BINDING(GameGuildSceneControlWrap) {
    using Guild = GameGuildSceneControl;
    using MoveSpeed = FiniteField<&Guild::PlayerMoveSpeed, "move speed", "", Guild>;
    using Acceleration = FiniteField<&Guild::PlayerMoveAcceleration, "acceleration", "", Guild>;
    using AnimationSpeed = FiniteField<&Guild::PlayerMoveAniSpeed, "walk animation speed", "", Guild>;
    // RandomPointWithin and RandomPoint are two native methods under the single script name
    // "RandomPoint", so the arguments of a call decide between them, and their parameter lists
    // must stay distinguishable. GetClickObjFun reads like a method but is bound as a field, next
    // to ClickObjParam.
    Class<Guild, SceneDollBase>(state, "GameGuildSceneControl")
        .Function<&Guild::GetInst>("GetInst")
        .Function<&Guild::AddExcludeOnUIModuleList>("AddExcludeOnUIModuleList")
        .Function<&Guild::OnClickObjFunc>("OnClickObjFunc")
        .Function<&Guild::CreateOtherPlayer>("CreateOtherPlayer")
        .Function<&Guild::OnePlayerGoto>("OnePlayerGoto")
        .Function<&Guild::RemoveOnePlayer>("RemoveOnePlayer")
        .Function<&Guild::SetSceneObjPos>("SetSceneObjPos")
        .Function<&Guild::GetSceneObjPos>("GetSceneObjPos")
        .Function<&Guild::RandomPointWithin>("RandomPoint")
        .Function<&Guild::RandomPoint>("RandomPoint")
        .Function<&Guild::RemoveAllPlayer>("RemoveAllPlayer")
        .Function<&Guild::ModifyPlayerNickName>("ModifyPlayerNickName")
        .Function<&Guild::SetOnePlayerHeadWord>("SetOnePlayerHeadWord")
        .Function<&Guild::Release>("Release")
        .Function<&Guild::SetPanLeftCallbackFunc>("SetPanLeftCallbackFunc")
        .Function<&Guild::SetJoyStickUIPenetrateArea>("SetJoyStickUIPenetrateArea")
        .Field<&Guild::GetClickObjFun>("GetClickObjFun")
        .Field<&Guild::ClickObjParam>("ClickObjParam")
        .Property("PlayerMoveSpeed", &MoveSpeed::Read, &MoveSpeed::Write)
        .Property("PlayerMoveAcceleration", &Acceleration::Read, &Acceleration::Write)
        .Property("PlayerMoveAniSpeed", &AnimationSpeed::Read, &AnimationSpeed::Write)
        .Field<&Guild::IsCanJoyStickUntilAutoGoto>("IsCanJoyStickUntilAutoGoto");
    // The library name is shared with other scene bindings, which add their own getters to it, so
    // the function name has to be unique within the library and not just within this class.
    Library(state, "HostFramework.LuaHelper").Function<&Guild::GetInst>("GetGuildSceneControl");
}

// Same layout as the guild binding, but without movement values, so no accessor aliases are
// needed.
RIVOD_BINDING(GameHomeSceneControlWrap) {
    using Home = GameHomeSceneControl;
    // OnClickObjFunc is the method to call, while GetClickObjFun and ClickObjParam are fields that
    // scripts reach directly.
    Class<Home, SceneDollBase>(state, "GameHomeSceneControl")
        .Function<&Home::GetInst>("GetInst")
        .Function<&Home::CreateHomePlayer>("CreateHomePlayer")
        .Function<&Home::ResetModelShadowCaster>("ResetModelShadowCaster")
        .Function<&Home::OnClickObjFunc>("OnClickObjFunc")
        .Function<&Home::ReleaseObj>("ReleaseObj")
        .Function<&Home::SetCanHideObjShowState>("SetCanHideObjShowState")
        .Function<&Home::AddExcludeOnUIModuleList>("AddExcludeOnUIModuleList")
        .Field<&Home::GetClickObjFun>("GetClickObjFun")
        .Field<&Home::ClickObjParam>("ClickObjParam");
    // Calls the same GetInst as the class entry above, under a name that tells it from the guild's
    // getter.
    Library(state, "HostFramework.LuaHelper").Function<&Home::GetInst>("GetHomeSceneControl");
}

}  // namespace rivod::binding
