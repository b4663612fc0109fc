#pragma once

#include "engine/core/event.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"
#include "engine/tween/easing.h"

namespace rivod::engine {

/// The base of tween components ("Glide" in scripts). One plays while it is enabled, from a template too, and disables
/// itself at its end. A subclass writes its target in OnSample.
class Tweener : public Component {
public:
    static void Describe(Fields<Tweener>& fields);

    /// Go on from where it stands, after the delay; at the far end already, they begin anew.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Shows the state from which the present direction starts.
    void ResetToBeginning();
    /// Shows the state at a progress from 0 to 1, which is eased first. Playback is not moved.
    void Sample(float progress, bool finished = false);
    /// From 0 to 1, before easing.
    float Progress() const { return m_progress; }

    /// Adds a listener to onFinished, or calls it at once when Begin has ended the tween already.
    void WhenFinished(const UIAction<>& listener);

    EaseType method = EaseType::Linear;
    LoopType style = LoopType::Once;
    /// When it has keys, it reshapes the eased factor.
    Curve animationCurve;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = false;
    /// A listener may begin the next tween, on the same component too.
    Event<> onFinished;

protected:
    /// The first half of a subclass's Begin: the object's tween of that type, added when missing, rewound to play
    /// forward once, and without the listeners that code gave it before. Set its values, then call Launch.
    template <class T>
    static Handle<T> Prepare(Handle<SceneObject> object, float duration, float delay) {
        const Handle<T> tween = object->GetOrAddComponent<T>();
        static_cast<Tweener&>(*tween).Rewind(duration, delay);
        return tween;
    }
    /// Shows the start and enables it; with a duration of 0 or less, shows the end and disables it.
    void Launch();

    void OnEnable() override;

private:
    friend class TweenRunner;

    /// `factor` is the eased progress, which some easings take beyond 0 and 1.
    virtual void OnSample(float factor, bool finished) = 0;

    void Rewind(float newDuration, float newDelay);
    void Play(bool forward);
    void Tick();
    void Finish();

    float m_progress = 0;
    float m_waited = 0;
    bool m_forward = true;
    bool m_finished = false;
    bool m_listed = false;
};

/// A tween component between two things of one kind, such as two scene objects.
template <class V>
class RangeTweener : public Tweener {
public:
    static void Describe(Fields<RangeTweener>& fields) {
        fields.template Include<Tweener>().Add("from", &RangeTweener::from).Add("to", &RangeTweener::to);
    }

    V from{};
    V to{};

protected:
    /// Ends of numbers are held to the engine's rule for numbers that are not finite; others, such as objects, pass.
    static bool Accepts(std::string_view owner, std::string_view end, const V& value) {
        if constexpr (requires { IsFinite(value); }) {
            return AcceptsFinite(owner, end, value);
        } else {
            return true;
        }
    }

    /// The whole of a subclass's Begin.
    template <class T>
    static Handle<T> BeginAs(Handle<SceneObject> object, V from, V to, float duration, float delay) {
        // Refused ends leave the object as it was: its tween, if it has one, is given back untouched, and none is
        // added, since a new one would play at once.
        if (!Accepts(object->Name(), "start", from) || !Accepts(object->Name(), "goal", to)) {
            return object->GetComponent<T>();
        }
        const Handle<T> tween = Prepare<T>(object, duration, delay);
        RangeTweener& range = *tween;
        range.from = from;
        range.to = to;
        range.Launch();
        return tween;
    }
};

/// A tween component of a float, Vector2, Vector3 or Color. A subclass only says what to do with the value:
///
///     static Handle<Mine> Begin(Handle<SceneObject> object, float from, float to, float duration, float delay) {
///         return BeginAs<Mine>(object, from, to, duration, delay);
///     }
///     void Apply(float value) override { ... }
template <class V>
class ValueTweener : public RangeTweener<V> {
public:
    /// What was applied last.
    V Value() const { return m_value; }
    void SetValue(V value) {
        if (!AcceptsFinite(this->Name(), "value", value)) return;
        m_value = value;
        Apply(value);
    }

private:
    virtual void Apply(V value) = 0;

    void OnSample(float factor, bool /*finished*/) override { SetValue(Interpolate(this->from, this->to, factor)); }

    V m_value{};
};

}  // namespace rivod::engine
