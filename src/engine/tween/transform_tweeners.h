#pragma once

#include "engine/tween/tweener.h"

namespace rivod::engine {

/// Moves its object's local position.
class TweenPosition : public ValueTweener<Vector3> {
public:
    static Handle<TweenPosition> Begin(Handle<SceneObject> object, Vector3 from, Vector3 to, float duration = 1,
                                       float delay = 0) {
        return BeginAs<TweenPosition>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector3 value) override;
};

/// Moves its object's world position.
class TweenWorldPosition : public ValueTweener<Vector3> {
public:
    static Handle<TweenWorldPosition> Begin(Handle<SceneObject> object, Vector3 from, Vector3 to, float duration = 1,
                                            float delay = 0) {
        return BeginAs<TweenWorldPosition>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector3 value) override;
};

/// Turns its object's local Euler angles, through more than a full turn if they say so.
class TweenRotation : public ValueTweener<Vector3> {
public:
    static Handle<TweenRotation> Begin(Handle<SceneObject> object, Vector3 from, Vector3 to, float duration = 1,
                                       float delay = 0) {
        return BeginAs<TweenRotation>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector3 value) override;
};

/// Changes its object's local scale.
class TweenScale : public ValueTweener<Vector3> {
public:
    static Handle<TweenScale> Begin(Handle<SceneObject> object, Vector3 from, Vector3 to, float duration = 1,
                                    float delay = 0) {
        return BeginAs<TweenScale>(object, from, to, duration, delay);
    }

private:
    void Apply(Vector3 value) override;
};

}  // namespace rivod::engine
