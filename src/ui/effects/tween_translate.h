#pragma once

#include "engine/tween/tweener.h"

namespace rivod {

/// Moves its object from one object to another, following both as they move. It stands still once either is gone.
class TranslateTweener : public engine::RangeTweener<engine::Handle<engine::SceneObject>> {
public:
    using Node = engine::Handle<engine::SceneObject>;

    /// The world position of the object that is moved.
    engine::Vector3 Value() const { return GetTransform()->Position(); }
    void SetValue(engine::Vector3 position) { GetTransform()->SetPosition(position); }

private:
    virtual engine::Vector3 PositionAt(float factor) const = 0;

    void OnSample(float factor, bool /*finished*/) override {
        if (from && to) SetValue(PositionAt(factor));
    }
};

/// Through the world.
class TweenGameObjectTranslate : public TranslateTweener {
public:
    static engine::Handle<TweenGameObjectTranslate> Begin(Node object, Node from, Node to, float duration = 1,
                                                          float delay = 0) {
        return BeginAs<TweenGameObjectTranslate>(object, from, to, duration, delay);
    }

private:
    engine::Vector3 PositionAt(float factor) const override;
};

/// Across the screen, so that each of the three may lie in the world or in the interface.
class TweenGameObjectTranslatePosToScreen : public TranslateTweener {
public:
    static engine::Handle<TweenGameObjectTranslatePosToScreen> Begin(Node object, Node from, Node to,
                                                                     float duration = 1, float delay = 0) {
        return BeginAs<TweenGameObjectTranslatePosToScreen>(object, from, to, duration, delay);
    }

private:
    engine::Vector3 PositionAt(float factor) const override;
};

}  // namespace rivod
