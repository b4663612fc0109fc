#pragma once

#include "engine/tween/tweener.h"

namespace rivod::engine {

// Each of these does nothing on an object that lacks what it changes.

/// Moves its rectangle's anchored position.
class TweenAnchoredPosition : public ValueTweener<Vector2> {
public:
    static Handle<TweenAnchoredPosition> Begin(Handle<SceneObject> object, Vector2 from, Vector2 to, float duration = 1,
                                               float delay = 0) {
        return BeginAs<TweenAnchoredPosition>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector2 value) override;
};

/// Changes its rectangle's size delta.
class TweenSize : public ValueTweener<Vector2> {
public:
    static Handle<TweenSize> Begin(Handle<SceneObject> object, Vector2 from, Vector2 to, float duration = 1,
                                   float delay = 0) {
        return BeginAs<TweenSize>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector2 value) override;
};

/// Changes the colour of its object's graphic.
class TweenColor : public ValueTweener<Color> {
public:
    static Handle<TweenColor> Begin(Handle<SceneObject> object, Color from, Color to, float duration = 1,
                                    float delay = 0) {
        return BeginAs<TweenColor>(object, from, to, duration, delay);
    }

private:
    void Apply(Color value) override;
};

/// Fades its object's canvas group or, without one, its graphic.
class TweenAlpha : public ValueTweener<float> {
public:
    static Handle<TweenAlpha> Begin(Handle<SceneObject> object, float from, float to, float duration = 1,
                                    float delay = 0) {
        return BeginAs<TweenAlpha>(object, from, to, duration, delay);
    }

private:
    void Apply(float value) override;
};

/// Fills its object's image.
class TweenFillAmount : public ValueTweener<float> {
public:
    static Handle<TweenFillAmount> Begin(Handle<SceneObject> object, float from, float to, float duration = 1,
                                         float delay = 0) {
        return BeginAs<TweenFillAmount>(object, from, to, duration, delay);
    }

private:
    void Apply(float value) override;
};

/// Moves its object's slider.
class TweenSlider : public ValueTweener<float> {
public:
    static Handle<TweenSlider> Begin(Handle<SceneObject> object, float from, float to, float duration = 1,
                                     float delay = 0) {
        return BeginAs<TweenSlider>(object, from, to, duration, delay);
    }

private:
    void Apply(float value) override;
};

}  // namespace rivod::engine
