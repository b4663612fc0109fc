/*
 * Works out the positions for two tweens that run between objects. One blends the world positions
 * directly; the other blends screen points and turns the result back into a world position. Both
 * read the two ends anew at each call.
 */
#include "ui/effects/tween_translate.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"

namespace rivod {
namespace {

using engine::Vector3;

/// Empty where world units are pixels.
engine::Handle<engine::Camera> CameraShowing(const engine::SceneObject& object) {
    // An object under a canvas uses that canvas's event camera, which may be empty; one outside
    // uses the main camera.
    const auto canvas = engine::Canvas::Of(object);
    return canvas ? canvas->EventCamera() : engine::Camera::Main();
}

Vector3 OnScreen(const engine::SceneObject& object) {
    const auto camera = CameraShowing(object);
    const Vector3 position = object.GetTransform()->Position();
    return camera ? camera->WorldToScreenPoint(position) : position;
}

}  // namespace

RIVOD_COMPONENT(TweenGameObjectTranslate, "Glide.TweenGameObjectTranslate");
RIVOD_COMPONENT(TweenGameObjectTranslatePosToScreen, "Glide.TweenGameObjectTranslatePosToScreen");

Vector3 TweenGameObjectTranslate::PositionAt(float factor) const {
    return Vector3::LerpUnclamped(from->GetTransform()->Position(), to->GetTransform()->Position(), factor);
}

Vector3 TweenGameObjectTranslatePosToScreen::PositionAt(float factor) const {
    Vector3 point = Vector3::LerpUnclamped(OnScreen(*from), OnScreen(*to), factor);
    // The ends supply only x and y. The depth is the moved object's own, so it keeps its distance
    // from the camera that shows it.
    point.z = OnScreen(*Object()).z;
    const auto camera = CameraShowing(*Object());
    return camera ? camera->ScreenToWorldPoint(point) : point;
}

}  // namespace rivod
