/*
 * Publishes characters to Lua: animation control, battle actors, speech bubbles and the dolls that
 * stand in a scene. HostActorCtrl offers animation calls of its own and also hands out its
 * AnimationCtrl as a field, so scripts can work at either level. Lambdas are used where a script's
 * argument list differs from the C++ one, and Overload where a C++ name has several signatures.
 * Bubble numbers and offsets pass through FiniteField accessors instead of being bound as raw
 * fields.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "characters/actor/host_actor_ctrl.h"
#include "characters/bubble/bubble_info.h"
#include "characters/doll/player_move_controller.h"
#include "characters/doll/scene_char_ctrl.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"

namespace rivod::binding {

using engine::WrapMode;

RIVOD_BINDING(AnimTypeWrap) {
    // Named receives no list of names, unlike Values on ElementSide, so there is nothing to update
    // here when an enumerator is added.
    Enum<AnimType>(state, "AnimType").Named();
}

RIVOD_BINDING(RootTypeWrap) {
    Enum<RootType>(state, "RootType").Named();
}

// CallAnim is told apart by its arguments. A type alone, or a type and a flag, reaches the short
// form. A type, fade, wrap mode and flag reach the second, and a speed before the flag selects the
// third. The flag is accepted and dropped in each lambda, but it still takes up a position: the
// two longer forms give it no default, so scripts have to pass it. Stop likewise has two forms,
// one for a given type and one without arguments. The constructor needs an existing HostActorCtrl.
RIVOD_BINDING(AnimationCtrlWrap) {
    // The flag that ends three forms of CallAnim asks for a sound that no animation has.
    Class<AnimationCtrl>(state, "AnimationCtrl")
        .Constructor<const HostActorCtrl&>()
        .Function<&AnimationCtrl::SetAnimNames>("SetAnimNames")
        .Function<&AnimationCtrl::SetAnimName>("SetAnimName")
        .Function<&AnimationCtrl::CallAnimWithTime>("CallAnimWithTime")
        .Function<&AnimationCtrl::GetAnimLength>("GetAnimLength")
        .Function<&AnimationCtrl::GetRemainLength>("GetRemainLength")
        .Function<&AnimationCtrl::PlayGetHeroAnim>("PlayGetHeroAnim")
        .Function("CallAnim", [](AnimationCtrl& self, AnimType type, bool) { return self.CallAnim(type); }, {true})
        .Function("CallAnim", [](AnimationCtrl& self, AnimType type, float fade, WrapMode wrap,
                                 bool) { return self.CallAnim(type, fade, wrap); })
        .Function("CallAnim", [](AnimationCtrl& self, AnimType type, float fade, WrapMode wrap, float speed,
                                 bool) { return self.CallAnim(type, fade, wrap, speed); })
        .Function<&AnimationCtrl::PlaySpeIdle>("PlaySpeIdle")
        .Function<Overload<AnimType>(&AnimationCtrl::Stop)>("Stop")
        .Function<Overload<>(&AnimationCtrl::Stop)>("Stop")
        .Function<&AnimationCtrl::SetAnimSpeed>("SetAnimSpeed")
        .Function<&AnimationCtrl::Sample>("Sample")
        .Function<&AnimationCtrl::Pause>("Pause")
        .Function<&AnimationCtrl::IsPlayingAnim>("IsPlayingAnim")
        .Function<&AnimationCtrl::IsPlaying>("IsPlaying");
}

RIVOD_BINDING(HostActorCtrlWrap) {
    using Actor = HostActorCtrl;
    // Initialize has two script forms: two ints give the formation and then the force, while a
    // single flag, false when omitted, sets whether pausing is allowed. Release takes a number of
    // seconds or nothing at all, and the two forms call different argument lists in C++. The
    // defaults for PlayAnim, Die and PlayEffect are named constants of the C++ classes, so
    // changing a constant there changes what a short script call does. The voice and Release
    // lambdas fix the exact arguments that are passed on.
    Class<Actor, GameBase::PoolCtrl>(state, "HostActorCtrl")
        .Function("Initialize", [](Actor& self, int formation, int force) { self.Initialize(formation, force); })
        .Function("Initialize", [](Actor& self, bool allowPause) { self.Initialize(allowPause); }, {false})
        .Function<&Actor::PlayAnim>("PlayAnim", {AnimationCtrl::kFadeTime})
        .Function<Overload<AnimType>(&Actor::StopAnim)>("StopAnim")
        .Function<Overload<>(&Actor::StopAnim)>("StopAnim")
        .Function<&Actor::PauseAnime>("PauseAnime")
        .Function<&Actor::Sample>("Sample")
        .Function<&Actor::IsPlayingAnim>("IsPlayingAnim")
        .Function<&Actor::IsPlayingAnyAnim>("IsPlayingAnyAnim")
        .Function<&Actor::PlaySpeIdle>("PlaySpeIdle")
        .Function<&Actor::Hurt>("Hurt")
        .Function<&Actor::Die>("Die", {Actor::kDeathEffect})
        .Function<&Actor::IsDie>("IsDie")
        .Function<&Actor::GetRoot>("GetRoot")
        .Function<&Actor::PlayEffect>("PlayEffect", {false, Actor::kEffectLifetime})
        .Function<&Actor::Show>("Show")
        .Function<&Actor::Pause>("Pause")
        .Function("Release", [](Actor& self, float seconds) { self.Release(seconds); })
        .Function("Release", [](Actor& self) { self.Release(); })
        .Function<&Actor::OrthoGraphicMode>("OrthoGraphicMode")
        .Function<&Actor::PerspectiveMode>("PerspectiveMode")
        .Function("PlayVoice", [](Actor& self, VoiceType voice) { return self.PlayVoice(voice); })
        .Function("RandomPlayVoice",
                  [](Actor& self, VoiceType first, VoiceType second) { return self.RandomPlayVoice(first, second); })
        .Field<&Actor::m_kAnimCtrl>("m_kAnimCtrl")
        .Field<&Actor::ForceID>("ForceID")
        .Field<&Actor::FormationID>("FormationID");
}

RIVOD_BINDING(BubbleInfoWrap) {
    using Offset = FiniteField<&BubbleInfo::UIOffset, "offset">;
    using Rotation = FiniteField<&BubbleInfo::UIRotation, "rotation">;
    using Scale = FiniteField<&BubbleInfo::UIScale, "scale">;
    using ViewLength = FiniteField<&BubbleInfo::CheckCameraCanViewLength, "view length">;
    // UIOffset, UIRotation, UIScale and CheckCameraCanViewLength use the FiniteField pairs
    // declared above, and the text beside each member is a readable label such as "view length".
    // TitleType and TextTitle have setters, so assigning them runs C++ code, whereas ImageBG,
    // IsAutoSize and the other plain fields are bound straight to the member. UIRootObj has no
    // setter and is read-only for scripts.
    Class<BubbleInfo, engine::Component>(state, "BubbleInfo")
        .Function<&BubbleInfo::SetUICanvas3DObjShow>("SetUICanvas3DObjShow")
        .Function<&BubbleInfo::ReleaseAllSubNode>("ReleaseAllSubNode")
        .Function<&BubbleInfo::Create3DUIByCustomPrefab>("Create3DUIByCustomPrefab")
        .Function<&BubbleInfo::SetCustomTrans>("SetCustomTrans")
        .Function<&BubbleInfo::SetText>("SetText")
        .Function<&BubbleInfo::SetTextID>("SetTextID")
        .Function<&BubbleInfo::Release3DUI>("Release3DUI")
        .Function<&BubbleInfo::Set3DUIShowState>("Set3DUIShowState")
        .Function<&BubbleInfo::SetTitleGray>("SetTitleGray")
        .Function<&BubbleInfo::SetTransToHeadMarkPos>("SetTransToHeadMarkPos")
        .Function<&BubbleInfo::RunUIObjLoadCompleteCallback>("RunUIObjLoadCompleteCallback")
        .Function<&BubbleInfo::CheckMainCameraCanView>("CheckMainCameraCanView")
        .Field<&BubbleInfo::RotateSameCamera>("RotateSameCamera")
        .Field<&BubbleInfo::IsAutoSize>("IsAutoSize")
        .Property("UIOffset", &Offset::Read, &Offset::Write)
        .Property("UIRotation", &Rotation::Read, &Rotation::Write)
        .Property("UIScale", &Scale::Read, &Scale::Write)
        .Field<&BubbleInfo::LoadUIObjCompleteCall>("LoadUIObjCompleteCall")
        .Property("CheckCameraCanViewLength", &ViewLength::Read, &ViewLength::Write)
        .Field<&BubbleInfo::CheckCameraCanViewBound>("CheckCameraCanViewBound")
        .Field<&BubbleInfo::isShowDebugLine>("isShowDebugLine")
        .Property<&BubbleInfo::TitleType, &BubbleInfo::SetTitleType>("TitleType")
        .Property<&BubbleInfo::TextTitle, &BubbleInfo::SetTextTitle>("TextTitle")
        .Field<&BubbleInfo::ImageBG>("ImageBG")
        .Field<&BubbleInfo::ImageBGGray>("ImageBGGray")
        .Property<&BubbleInfo::UIRootObj>("UIRootObj")
        .Field<&BubbleInfo::IsLoadOk>("IsLoadOk");
}

RIVOD_BINDING(PlayerMoveControllerWrap) {
    // StopWalkAni is the single function offered; the move callback of this class is registered
    // separately, because callbacks have their own macro.
    Class<PlayerMoveController, engine::Component>(state, "PlayerMoveController")
        .Function<&PlayerMoveController::StopWalkAni>("StopWalkAni");
}

// The string is one lookup key made of the action type and its three parameter types joined with
// underscores: the controller, a Vector3 and a SceneObject. Changing the parameters of MoveAction
// means changing the key to match.
RIVOD_CALLBACK("System.Action_PlayerMoveController_HostEngine_Vector3_HostEngine_SceneObject",
               PlayerMoveController::MoveAction);

RIVOD_BINDING(SceneDollBaseWrap) {
    // The timer functions are declared on the base class, and SceneCharCtrl names this class as
    // its base instead of listing them again.
    Class<SceneDollBase, engine::Component>(state, "SceneDollBase")
        .Function<&SceneDollBase::ReleaseAll>("ReleaseAll")
        .Function<&SceneDollBase::SetDelayTimeCallback>("SetDelayTimeCallback")
        .Function<&SceneDollBase::SetCDTimeCallback>("SetCDTimeCallback")
        .Function<&SceneDollBase::SetCDTimeCallbackWithDelay>("SetCDTimeCallbackWithDelay");
}

RIVOD_BINDING(SceneCharCtrlWrap) {
    using BubbleOffset = FiniteField<&SceneCharCtrl::BubbleUIOffset, "bubble offset">;
    // Listing SceneDollBase as the base is what connects this class to ReleaseAll and the three
    // timer functions. Naming engine::Component here instead would drop that link.
    Class<SceneCharCtrl, SceneDollBase>(state, "SceneCharCtrl")
        .Function<&SceneCharCtrl::Clear>("Clear")
        .Function<&SceneCharCtrl::GetBubbleInfo>("GetBubbleInfo")
        .Function<&SceneCharCtrl::RemoveBubbleInfo>("RemoveBubbleInfo")
        .Function<&SceneCharCtrl::ShowPlayerQuickChat>("ShowPlayerQuickChat")
        .Property("BubbleUIOffset", &BubbleOffset::Read, &BubbleOffset::Write);
}

}  // namespace rivod::binding
