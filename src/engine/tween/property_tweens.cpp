/*
 * Builds tweens by pairing a property's getter with its setter. Scene objects pass their handle
 * and two member functions to Tween, while materials go through a helper that wraps both in
 * closures with the property's name. The caller gets the tween unstarted and can still set its
 * easing, delay and loops.
 */
#include "engine/tween/property_tweens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/material.h"

namespace rivod::engine {

namespace {

// T follows from `to` alone, so the goal's type must suit the getter and setter that are passed
// with it.
template <class T, class Get, class Set>
TweenHandle<T> MaterialTween(const std::shared_ptr<Material>& target, const std::string& property, Get get, Set set,
                             T to, float duration) {
    // The check comes first, because both closures use the pointer unchecked. They hold it bare,
    // and so don't keep the material alive themselves.
    Material* material = &base::Require(target);
    const TweenHandle<T> tween = Tween<T>::Create([=] { return (material->*get)(property); },
                                                  [=](T value) { (material->*set)(property, value); }, to, duration);
    // Ties the tween to the material that the bare pointer refers to, before anyone can start it.
    tween->SetOwningAsset(target);
    return tween;
}

}  // namespace

TweenHandle<Vector3> PropertyTweens::PositionTo(Handle<Transform> target, Vector3 to, float duration) {
    return Tween<Vector3>::Create(target, &Transform::Position, &Transform::SetPosition, to, duration);
}

// The goal is relative to the parent and moves along with it, unlike the world position above.
TweenHandle<Vector3> PropertyTweens::LocalPositionTo(Handle<Transform> target, Vector3 to, float duration) {
    return Tween<Vector3>::Create(target, &Transform::LocalPosition, &Transform::SetLocalPosition, to, duration);
}

TweenHandle<Vector3> PropertyTweens::LocalScaleTo(Handle<Transform> target, Vector3 to, float duration) {
    return Tween<Vector3>::Create(target, &Transform::LocalScale, &Transform::SetLocalScale, to, duration);
}

// Turned as a quaternion, which can't express more than one full turn. TweenRotation, which works
// on Euler angles, can.
TweenHandle<Quaternion> PropertyTweens::RotationTo(Handle<Transform> target, Quaternion to, float duration) {
    return Tween<Quaternion>::Create(target, &Transform::Rotation, &Transform::SetRotation, to, duration);
}

TweenHandle<Quaternion> PropertyTweens::LocalRotationTo(Handle<Transform> target, Quaternion to, float duration) {
    return Tween<Quaternion>::Create(target, &Transform::LocalRotation, &Transform::SetLocalRotation, to, duration);
}

TweenHandle<Vector2> PropertyTweens::AnchoredPositionTo(Handle<RectTransform> target, Vector2 to, float duration) {
    return Tween<Vector2>::Create(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to,
                                  duration);
}

// Alpha is part of the colour and moves to the goal's alpha as well.
TweenHandle<Color> PropertyTweens::ColorTo(Handle<Graphic> target, Color to, float duration) {
    return Tween<Color>::Create(target, &Graphic::GetColor, &Graphic::SetColor, to, duration);
}

// Changes the group's alpha only; the graphics keep their own colours.
TweenHandle<float> PropertyTweens::AlphaTo(Handle<CanvasGroup> target, float to, float duration) {
    return Tween<float>::Create(target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, duration);
}

// The closures copy the name, so it need not outlive this call.
TweenHandle<float> PropertyTweens::MaterialFloatTo(std::shared_ptr<Material> target, std::string property, float to,
                                                   float duration) {
    return MaterialTween(target, property, &Material::GetFloat, &Material::SetFloat, to, duration);
}

// A curve that overshoots can write channels outside 0 to 1 for a while.
TweenHandle<Color> PropertyTweens::MaterialColorTo(std::shared_ptr<Material> target, std::string property, Color to,
                                                   float duration) {
    return MaterialTween(target, property, &Material::GetColor, &Material::SetColor, to, duration);
}

// The four components are blended independently of each other.
TweenHandle<Vector4> PropertyTweens::MaterialVectorTo(std::shared_ptr<Material> target, std::string property,
                                                      Vector4 to, float duration) {
    return MaterialTween(target, property, &Material::GetVector, &Material::SetVector, to, duration);
}

}  // namespace rivod::engine
