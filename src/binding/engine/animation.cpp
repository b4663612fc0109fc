/*
 * Exposes clips, clip states and the two players to scripts. The body runs once for each new
 * script machine and registers enums and classes under fixed names. Those strings are what scripts
 * depend on, and several differ from the C++ names, so a method can be renamed here as long as its
 * string stays. Animation and Animator share ClipPlayer as their base.
 */
#include "engine/animation/animation.h"
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"

namespace rivod::binding {

using namespace engine;

// `state` in this body is the parameter of the Register function that the macro defines.
RIVOD_BINDING(HostEngine_AnimationWrap) {
    using StateTime = FiniteField<&AnimationState::time, "time">;
    using StateSpeed = FiniteField<&AnimationState::speed, "speed">;
    using StateWeight = FiniteField<&AnimationState::weight, "weight">;
    Enum<WrapMode>(state, "HostEngine.WrapMode").Named();
    Enum<PlayMode>(state, "HostEngine.PlayMode").Named();
    // A property with a single accessor has no setter, so scripts can read a clip's wrap mode but
    // not assign it. Properties with two accessors can be written as well.
    Class<AnimationClip>(state, "HostEngine.AnimationClip")
        .Function<&AnimationClip::Sample>("SampleAnimation")
        .Property<&AnimationClip::Length>("length")
        .Property<&AnimationClip::Wrap>("wrapMode");
    // Time, speed and weight pass through the Read and Write of their FiniteField, while layer,
    // wrapMode and enabled are bound straight to the members. Binding one of the three as a plain
    // field would bypass that pair.
    Class<AnimationState>(state, "HostEngine.AnimationState")
        .Property<&AnimationState::Name>("name")
        .Property<&AnimationState::Clip>("clip")
        .Property<&AnimationState::Length>("length")
        .Property<&AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime>("normalizedTime")
        .Property("time", &StateTime::Read, &StateTime::Write)
        .Property("speed", &StateSpeed::Read, &StateSpeed::Write)
        .Field<&AnimationState::layer>("layer")
        .Field<&AnimationState::wrapMode>("wrapMode")
        .Property("weight", &StateWeight::Read, &StateWeight::Write)
        .Field<&AnimationState::enabled>("enabled");
    // Has no members of its own, but is registered so that the two classes below can name it as
    // their base.
    Class<ClipPlayer, Component>(state, "HostEngine.Experimental.Director.ClipPlayer");
    // Play and Stop are each registered twice under one script name, so the arguments of a call
    // decide which method runs. Values in braces fill in trailing arguments that a script leaves
    // out: CrossFade with only its leading argument uses kDefaultFade and StopSameLayer.
    Class<Animation, ClipPlayer>(state, "HostEngine.Animation")
        .Function<&Animation::AddClip>("AddClip")
        .Function<&Animation::RemoveClip>("RemoveClip")
        .Function<&Animation::GetClip>("GetClip")
        .Function<&Animation::State>("GetState")
        .Function<&Animation::Play>("Play", {PlayMode::StopSameLayer})
        .Function<&Animation::PlayDefault>("Play")
        .Function<&Animation::CrossFade>("CrossFade", {Animation::kDefaultFade, PlayMode::StopSameLayer})
        .Function<&Animation::CrossFadeQueued>("CrossFadeQueued", {Animation::kDefaultFade, PlayMode::StopSameLayer})
        .Function<&Animation::Stop>("Stop")
        .Function<&Animation::StopAll>("Stop")
        .Function<&Animation::Rewind>("Rewind")
        .Function<&Animation::IsPlaying>("IsPlaying")
        .Function<&Animation::Sample>("Sample")
        .Property<&Animation::States>("states")
        .Property<&Animation::IsPlayingAny>("isPlaying")
        .Property<&Animation::DefaultClip, &Animation::SetDefaultClip>("clip")
        .Property<&Animation::PlaysAutomatically, &Animation::SetPlaysAutomatically>("playAutomatically");
    // The properties point at data members without a setter, so a script reads this info but
    // cannot alter it.
    Class<AnimatorStateInfo>(state, "HostEngine.AnimatorStateInfo")
        .Function<&AnimatorStateInfo::IsName>("IsName")
        .Property<&AnimatorStateInfo::name>("name")
        .Property<&AnimatorStateInfo::length>("length")
        .Property<&AnimatorStateInfo::normalizedTime>("normalizedTime");
    Class<Animator, ClipPlayer>(state, "HostEngine.Animator")
        .Function<&Animator::Play>("Play", {0})
        .Function<&Animator::SetBool>("SetBool")
        .Function<&Animator::GetBool>("GetBool")
        .Function<&Animator::CurrentState>("GetCurrentState")
        .Function<&Animator::IsInTransition>("IsInTransition")
        .Property<&Animator::Graph, &Animator::SetGraph>("graph")
        .Property<&Animator::Speed, &Animator::SetSpeed>("speed");
}

}  // namespace rivod::binding
