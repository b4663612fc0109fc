/*
 * Exposes the tweener components under the Glide name. The shared controls are bound once on
 * Tweener; the typed bases add from and to, and the concrete tweens add their own Begin. Two
 * helper templates keep the repeated bindings identical across value types.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/tween/canvas_tweeners.h"
#include "engine/tween/transform_tweeners.h"

namespace rivod::binding {

using namespace engine;

namespace {

template <class V>
void BindValueTweener(ScriptState& state, std::string_view name) {
    using Own = ValueTweener<V>;
    // Own depends on V, so the member templates need the word template; without it the compiler
    // would read the angle bracket as a less-than sign.
    Class<Own, Tweener>(state, name)
        .template Field<&Own::from>("from")
        .template Field<&Own::to>("to")
        .template Property<&Own::Value, &Own::SetValue>("value");
}

template <class T>
void BindTweener(ScriptState& state, std::string_view name) {
    // The last two parameters of Begin default to 1 and 0 when a script leaves them out.
    Class<T>(state, name).template Function<&T::Begin>("Begin", {1, 0});
}

}  // namespace

RIVOD_BINDING(Glide_TweenerWrap) {
    using Duration = FiniteField<&Tweener::duration, "duration">;
    using Delay = FiniteField<&Tweener::delay, "delay">;
    Enum<LoopType>(state, "Glide.LoopType").Named();
    // Duration and delay go through FiniteField's Read and Write instead of Field, with their
    // names as labels. The other fields here are plain members that scripts read and write
    // directly.
    Class<Tweener, Component>(state, "Glide.Tweener")
        .Function<&Tweener::PlayForward>("PlayForward")
        .Function<&Tweener::PlayReverse>("PlayReverse")
        .Function<&Tweener::ResetToBeginning>("ResetToBeginning")
        .Function<&Tweener::Sample>("Sample", {false})
        .Function<&Tweener::WhenFinished>("WhenFinished")
        .Property<&Tweener::Progress>("progress")
        .Field<&Tweener::method>("method")
        .Field<&Tweener::style>("style")
        .Field<&Tweener::animationCurve>("animationCurve")
        .Property("duration", &Duration::Read, &Duration::Write)
        .Property("delay", &Delay::Read, &Delay::Write)
        .Field<&Tweener::ignoreTimeScale>("ignoreTimeScale")
        .Property<&Tweener::onFinished>("onFinished");

    using BetweenObjects = RangeTweener<Handle<SceneObject>>;
    // Scene objects use RangeTweener, which is bound with the two ends but no value property,
    // unlike the ValueTweener types below.
    Class<BetweenObjects, Tweener>(state, "Glide.Tweener_HostEngine_SceneObject")
        .Field<&BetweenObjects::from>("from")
        .Field<&BetweenObjects::to>("to");
    BindValueTweener<float>(state, "Glide.Tweener_float");
    BindValueTweener<Vector2>(state, "Glide.Tweener_HostEngine_Vector2");
    BindValueTweener<Vector3>(state, "Glide.Tweener_HostEngine_Vector3");
    BindValueTweener<Color>(state, "Glide.Tweener_HostEngine_Color");

    BindTweener<TweenPosition>(state, "Glide.TweenPosition");
    BindTweener<TweenWorldPosition>(state, "Glide.TweenWorldPosition");
    BindTweener<TweenRotation>(state, "Glide.TweenRotation");
    BindTweener<TweenScale>(state, "Glide.TweenScale");
    BindTweener<TweenAnchoredPosition>(state, "Glide.TweenAnchoredPosition");
    BindTweener<TweenSize>(state, "Glide.TweenSize");
    BindTweener<TweenColor>(state, "Glide.TweenColor");
    BindTweener<TweenAlpha>(state, "Glide.TweenAlpha");
    BindTweener<TweenFillAmount>(state, "Glide.TweenFillAmount");
    BindTweener<TweenSlider>(state, "Glide.TweenSlider");
}

}  // namespace rivod::binding
