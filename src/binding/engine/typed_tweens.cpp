/*
 * Lets scripts create and control tweens that are driven from code rather than from components.
 * Tweenable holds the shared controls, and the typed tweens, chains and action tasks are bound on
 * top of it. BindTween gives each value type its own class, while BindTweenFactory gathers most of
 * them behind one New that chooses by argument type. The callback registrations at the end supply
 * the delegate types for completion handlers.
 */
#include "binding/binding.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/material.h"
#include "engine/tween/action_task.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/tween_chain.h"

namespace rivod::binding {

using namespace engine;

namespace {

/// A tween of a script's own value: `apply` is called with each step. Not started yet.
template <class T>
TweenHandle<T> NewTween(T from, T to, float duration, const ScriptFunctionRef& apply) {
    // The lambda copies apply because the tween outlives this call; a captured reference would
    // dangle by the first step. Create receives only the end value, so the start is set afterwards
    // through SetFrom, whose result is what the script gets.
    return Tween<T>::Create(
               nullptr, [apply](T value) { apply.CallIfSet(value); }, to, duration)
        ->SetFrom(from);
}

template <class T>
void BindTween(ScriptState& state, std::string_view value) {
    using Own = Tween<T>;
    // The suffix completes the class name: "HostEngine_Vector2" gives
    // Tween.Easing.TweenHandle_HostEngine_Vector2. The callback names at the end of the file
    // repeat these suffixes by hand, so a renamed type has to change in both places.
    Class<Own, Tweenable>(state, base::Format("Tween.Easing.TweenHandle_{0}", value))
        .template Function<NewTween<T>>("New")
        .template Function<&Own::SetFrom>("SetFrom")
        .template Function<&Own::SetEaseType>("SetEaseType")
        .template Function<&Own::SetDelay>("SetDelay")
        .template Function<&Own::SetLoops>("SetLoops")
        .template Function<&Own::SetCompletionHandler>("SetCompletionHandler")
        .template Function<&Own::SetLoopCompletionHandler>("SetLoopCompletionHandler")
        .template Property<&Own::Duration>("duration")
        .template Property<&Own::Value>("value");
}

/// `TweenHandle.New(from, to, duration, apply)` makes the typed tween that suits its values.
template <class... T>
void BindTweenFactory(ScriptState& state) {
    // The fold below adds one New for each type in the pack, from left to right, all under the
    // same library name.
    Library factory(state, "Tween.Easing.TweenHandle");
    (factory.Function<NewTween<T>>("New"), ...);
}

}  // namespace

RIVOD_BINDING(Tween_EasingWrap) {
    Enum<EaseType>(state, "Tween.Easing.EaseType").Named();
    // Makes the same enum reachable as Glide.EaseType. This must follow the Enum line above, since
    // it reads the global that the line creates.
    Library(state, "Glide").Constant("EaseType", state.Global("Tween.Easing.EaseType"));
    // Stop may be called without its argument, which is then false. The default ease has a setter
    // here, so scripts can change it as well as read it.
    Class<Tweenable>(state, "Tween.Easing.Tweenable")
        .Function<&Tweenable::Start>("Start")
        .Function<&Tweenable::Stop>("Stop", {false})
        .Function<&Tweenable::Pause>("Pause")
        .Function<&Tweenable::Resume>("Resume")
        .Function<&Tweenable::SetOwner>("SetOwner")
        .Function<&Tweenable::SetIgnoreTimeScale>("SetIgnoreTimeScale")
        .Function<&Tweenable::StopAllOwnedBy>("StopAllOwnedBy")
        .Property<&Tweenable::IsRunning>("isRunning")
        .Property<&Tweenable::IsPaused>("isPaused")
        .Property<&Tweenable::DefaultEase, &Tweenable::SetDefaultEase>("defaultEaseType");
    Class<TweenChain, Tweenable>(state, "Tween.Easing.TweenChain")
        .Function<&TweenChain::Create>("New")
        .Function<&TweenChain::Append>("Append")
        .Function<&TweenChain::SetCompletionHandler>("SetCompletionHandler");
    // New maps to Create, whose last two arguments default to 0. AfterDelay and Every are further
    // ways in, bound under their own names.
    Class<ActionTask, Tweenable>(state, "Tween.Easing.ActionTask")
        .Function<&ActionTask::Create>("New", {0, 0})
        .Function<&ActionTask::AfterDelay>("AfterDelay")
        .Function<&ActionTask::Every>("Every");
    Library(state, "Tween.Easing.PropertyTweens")
        .Function<&PropertyTweens::PositionTo>("PositionTo")
        .Function<&PropertyTweens::LocalPositionTo>("LocalPositionTo")
        .Function<&PropertyTweens::LocalScaleTo>("LocalScaleTo")
        .Function<&PropertyTweens::RotationTo>("RotationTo")
        .Function<&PropertyTweens::LocalRotationTo>("LocalRotationTo")
        .Function<&PropertyTweens::AnchoredPositionTo>("AnchoredPositionTo")
        .Function<&PropertyTweens::ColorTo>("ColorTo")
        .Function<&PropertyTweens::AlphaTo>("AlphaTo")
        .Function<&PropertyTweens::MaterialFloatTo>("MaterialFloatTo")
        .Function<&PropertyTweens::MaterialColorTo>("MaterialColorTo")
        .Function<&PropertyTweens::MaterialVectorTo>("MaterialVectorTo");

    // Nine value types get a class of their own. A new one needs a line here, a place in the
    // factory's list if New should accept it, and a callback line below.
    BindTween<int>(state, "int");
    BindTween<float>(state, "float");
    BindTween<Vector2>(state, "HostEngine_Vector2");
    BindTween<Vector3>(state, "HostEngine_Vector3");
    BindTween<Vector4>(state, "HostEngine_Vector4");
    BindTween<Quaternion>(state, "HostEngine_Quaternion");
    BindTween<Color>(state, "HostEngine_Color");
    BindTween<Color32>(state, "HostEngine_Color32");
    BindTween<Rect>(state, "HostEngine_Rect");
    // The int type is left out of this list although it has its own class, so numbers given to the
    // shared New make a float tween. A script that wants whole steps calls New on TweenHandle_int.
    BindTweenFactory<float, Vector2, Vector3, Vector4, Quaternion, Color, Color32, Rect>(state);
}

// Dots inside the type argument are written as underscores, because the name is cut at its last
// dot: this one gives the library System and the constructor Action_Tween_Easing_TweenHandle_int.
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_int", Tween<int>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_float", Tween<float>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Vector2", Tween<Vector2>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Vector3", Tween<Vector3>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Vector4", Tween<Vector4>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Quaternion", Tween<Quaternion>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Color", Tween<Color>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Color32", Tween<Color32>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenHandle_HostEngine_Rect", Tween<Rect>::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_TweenChain", TweenChain::Handler);
RIVOD_CALLBACK("System.Action_Tween_Easing_ActionTask", ActionTask::Handler);

}  // namespace rivod::binding
