/*
 * Turns pans into steps over the ground, builds a box round ground points, keeps a point inside
 * it, and hands the view to a follow camera. It holds no state, so callers keep the look point and
 * the bounds.
 */
#include "scenes/maps/drag_camera.h"

#include "characters/camera/head_look_camera.h"
#include "framework/touch/recognizers.h"

namespace rivod {

using namespace engine;

Vector3 DragStep(const TLPanRecognizer& pan, float speed) {
    // Screen y becomes world z. At a speed of 0.008, a move of 100 pixels to the right gives x =
    // -0.8.
    return Vector3(pan.deltaTranslation.x, 0, pan.deltaTranslation.y) * -speed;
}

std::optional<Bounds> GroundBounds(std::span<const float> points, Quaternion turn) {
    std::optional<Bounds> bounds;
    for (; points.size() >= 2; points = points.subspan(2)) {
        const Vector3 point = turn * Vector3(points[0], 0, points[1]);
        // Starts at the first point; a box begun at the origin would always include the origin.
        if (!bounds) bounds.emplace(point, Vector3::Zero());
        bounds->Encapsulate(point);
    }
    return bounds;
}

Vector3 ClampOverGround(Vector3 point, const Bounds& bounds) {
    // The box is flat, so ClosestPoint alone would also pull the height down to it.
    return bounds.ClosestPoint(point).WithY(point.y);
}

void TakeOverFollow(HeadLookCamera& camera, Handle<Transform> target) {
    camera.SetTarget(target, nullptr, false);
    camera.CameraAniState(true, false);
    camera.CameraAniState(false, false);
}

}  // namespace rivod
