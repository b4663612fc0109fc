/*
 * Offers ready-made tweens for transforms, canvas elements and materials, so that callers need not
 * name getters and setters. Each function takes a target, a goal and a duration and returns a
 * tween to configure and start.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/tween/tween.h"

namespace rivod::engine {

// Declarations are enough for the signatures below; the definitions are needed where the member
// functions are named.
class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class Transform;

/// Typed tweens of the engine's own properties. None is started yet; each stops when its target is destroyed.
class PropertyTweens {
public:
    // A tween without SetFrom starts from the value its target has at the first write, after any
    // delay, not from the value at creation.
    static TweenHandle<Vector3> PositionTo(Handle<Transform> target, Vector3 to, float duration);
    static TweenHandle<Vector3> LocalPositionTo(Handle<Transform> target, Vector3 to, float duration);
    static TweenHandle<Vector3> LocalScaleTo(Handle<Transform> target, Vector3 to, float duration);
    static TweenHandle<Quaternion> RotationTo(Handle<Transform> target, Quaternion to, float duration);
    static TweenHandle<Quaternion> LocalRotationTo(Handle<Transform> target, Quaternion to, float duration);

    static TweenHandle<Vector2> AnchoredPositionTo(Handle<RectTransform> target, Vector2 to, float duration);
    static TweenHandle<Color> ColorTo(Handle<Graphic> target, Color to, float duration);
    static TweenHandle<float> AlphaTo(Handle<CanvasGroup> target, float to, float duration);

    // These throw Error for no material.
    static TweenHandle<float> MaterialFloatTo(std::shared_ptr<Material> target, std::string property, float to,
                                              float duration);
    // The property is read and written as a colour, so the name must be that of one.
    static TweenHandle<Color> MaterialColorTo(std::shared_ptr<Material> target, std::string property, Color to,
                                              float duration);
    static TweenHandle<Vector4> MaterialVectorTo(std::shared_ptr<Material> target, std::string property, Vector4 to,
                                                 float duration);
};

}  // namespace rivod::engine
