/*
 * Converts points between the screen, the world and a rectangle's own space, and computes boxes
 * around rectangles. The containment test builds on the local point, which builds on the point
 * where a ray meets the rectangle's plane, so a miss travels up as an empty result.
 */
#include "engine/canvas/rect_geometry.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace rivod::engine {

std::optional<Vector3> ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray(screenPoint.XYZ(), Vector3::Forward());
    const Vector3 normal = rect.Forward();
    const float approach = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::abs(approach) <= kTinyLength) return std::nullopt;
    // If the plane lies 10 units off along the normal and the ray covers 0.5 of that per unit,
    // they meet at 10 / 0.5 = 20.
    const float distance = Vector3::Dot(rect.Position() - ray.origin, normal) / approach;
    // An overlay has no near plane: it shows what lies on either side of the screen.
    if (camera && distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera) {
    const std::optional<Vector3> point = ScreenPointToWorldPoint(rect, screenPoint, camera);
    if (!point) return std::nullopt;
    return rect.InverseTransformPoint(*point).XY();
}

bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera) {
    const Vector3 scale = rect.LossyScale();
    // A flattened axis can't be inverted, so there is no local point to compare.
    if (scale.x == 0 || scale.y == 0) return false;
    const std::optional<Vector2> point = ScreenPointToLocalPoint(rect, screenPoint, camera);
    return point && rect.LocalRect().Contains(*point);
}

Vector2 WorldPointToScreenPoint(Vector3 worldPoint, Handle<Camera> camera) {
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).XY();
}

Bounds RelativeRectBounds(const Transform& space, const Transform& subtree) {
    const auto rects = subtree.GetComponentsInChildren<RectTransform>();
    if (rects.empty()) return {};
    const Matrix4 toSpace = space.WorldToLocal();
    // The box starts inside out, so the first corner sets both ends.
    Vector3 min = Vector3::One() * kInfinity;
    Vector3 max = -min;
    for (const Handle<RectTransform> rect : rects) {
        // The two spaces may be rotated against each other, so each of the four corners can be an
        // extreme.
        for (const Vector3 corner : rect->WorldCorners()) {
            const Vector3 point = toSpace.MultiplyPoint(corner);
            min = Vector3::Min(min, point);
            max = Vector3::Max(max, point);
        }
    }
    return Bounds::MinMax(min, max);
}

}  // namespace rivod::engine
