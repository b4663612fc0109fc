#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/delegate.h"
#include "engine/tween/tweenable.h"

namespace rivod::engine {

template <class T>
class Tween;

/// How a typed tween is held and handed to its callbacks.
template <class T>
using TweenHandle = std::shared_ptr<Tween<T>>;

/// Moves a value from where it is when the delay ends to a goal. T is int, float, Vector2, Vector3, Vector4,
/// Quaternion, Color, Color32 or Rect; property_tweens.h has the common ones ready.
///
///     m_fade = Tween<float>::Create(source, &AudioSource::Volume, &AudioSource::SetVolume, 0, seconds);
///     m_fade->SetCompletionHandler([this](TweenHandle<float>) { ... })->Start();
template <class T>
class Tween final : public Tweenable {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Handler = base::Action<TweenHandle<T>>;

    /// Not started yet. Without a getter it starts from T{}, or from what SetFrom gives. A goal, start, duration or
    /// delay that is not a finite number is refused with a logged error: a refused goal leaves the target untouched,
    /// a refused duration ends the tween at its first step, and the others keep what the tween had.
    static TweenHandle<T> Create(Getter get, Setter set, T to, float duration);
    /// Tweens a property of an object or component, which becomes its owner.
    template <class Target, class Get, class Set>
    static TweenHandle<T> Create(Handle<Target> target, Get get, Set set, T to, float duration) {
        const TweenHandle<T> tween = Create([=] { return std::invoke(get, *target); },
                                            [=](T value) { std::invoke(set, *target, value); }, to, duration);
        tween->SetOwner(target);
        return tween;
    }

    // Each gives the tween back, so that calls can be strung together.
    TweenHandle<T> SetFrom(T from);
    TweenHandle<T> SetEaseType(EaseType ease);
    TweenHandle<T> SetDelay(float seconds);
    /// `passes` counts every run from one end to the other; below 1 it never ends.
    TweenHandle<T> SetLoops(LoopType type, int passes);
    TweenHandle<T> SetCompletionHandler(Handler handler);
    /// Called after each pass that another follows, at most once a frame.
    TweenHandle<T> SetLoopCompletionHandler(Handler handler);

    float Duration() const { return m_duration; }
    /// What it wrote last.
    T Value() const { return m_value; }

private:
    Tween(Getter get, Setter set, T to, float duration);

    void OnStart() override;
    void OnTick(float seconds) override;
    void OnStop(bool complete) override;

    TweenHandle<T> Self();
    void Write(double pass, float progress);
    void Complete();

    Getter m_get;
    Setter m_set;
    std::optional<T> m_givenFrom;
    std::optional<T> m_from;
    T m_to;
    T m_value{};
    float m_duration;
    float m_delay = 0;
    EaseType m_ease;
    LoopType m_loopType = LoopType::Once;
    int m_passes = 1;
    Handler m_onComplete;
    Handler m_onLoopComplete;

    double m_elapsed = 0;
    double m_pass = 0;
};

}  // namespace rivod::engine
