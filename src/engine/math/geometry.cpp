/*
 * Merges, overlaps and transforms axis-aligned boxes and finds where rays meet boxes and planes.
 * Box tests treat each axis on its own, then need all of them to agree. Distances count in lengths
 * of the ray's direction, which Ray's constructor normalises.
 */
#include "engine/math/geometry.h"

#include <algorithm>

namespace rivod::engine {

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = Vector2::Max(Min(), other.Min());
    // Raising the upper corner to min avoids a negative size: x spans 0 to 2 and 5 to 6 give 5 to
    // 5, width 0.
    return MinMax(min, Vector2::Max(min, Vector2::Min(Max(), other.Max())));
}

void Bounds::Encapsulate(Vector3 point) {
    *this = MinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const {
    return Intersects({point, {}});
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 gap = Vector3::Abs(center - other.center) - (extents + other.extents);
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    const Vector3 min = Min() - ray.origin, max = Max() - ray.origin;
    float enter = 0, leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these two faces, the ray can only miss or stay between them; dividing could
        // give 0 / 0.
        if (ray.direction[axis] == 0) {
            if (min[axis] > 0 || max[axis] < 0) return std::nullopt;
            continue;
        }
        const float a = min[axis] / ray.direction[axis], b = max[axis] / ray.direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return Vector3::Max(Min(), Vector3::Min(Max(), point));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Bounds result{matrix.MultiplyPoint(center), {}};
    // Absolute values sum the farthest reach of each half-axis: extents (2, 1, 1) turned 90
    // degrees about z become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) result.extents += Vector3::Abs(matrix.Column(axis).XYZ() * extents[axis]);
    return result;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    // A parallel ray divides by 0, and IsFinite rejects the result.
    const float along = -DistanceTo(ray.origin) / Vector3::Dot(normal, ray.direction);
    return IsFinite(along) && along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace rivod::engine
