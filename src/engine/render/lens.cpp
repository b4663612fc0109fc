/*
 * Turns a lens's settings into a projection, and a world-to-clip matrix into six planes for
 * culling boxes. Projection and HalfSizeAt take the fields as they stand, so values of unknown
 * origin go through Mended first.
 */
#include "engine/render/lens.h"

#include "engine/core/transform.h"

namespace rivod::engine {
namespace {

constexpr float kSmallest = 1e-4f;
constexpr float kLargest = 1e9f;
constexpr float kWidestView = 179;

// Not-a-number fails the comparison and so becomes `min`.
float Within(float value, float min, float max) {
    return value > min ? std::min(value, max) : min;
}

}  // namespace

Lens Lens::Mended() const {
    Lens lens = *this;
    lens.orthographicSize = Within(orthographicSize, kSmallest, kLargest);
    lens.fieldOfView = Within(fieldOfView, kSmallest, kWidestView);
    lens.aspect = Within(aspect, kSmallest, 1 / kSmallest);
    lens.nearClipPlane = Within(nearClipPlane, orthographic ? -kLargest : kSmallest, kLargest);
    // The gap grows with the near plane, since a fixed 1e-4 would vanish in float rounding: at 1e9
    // neighbouring floats are 64 apart.
    const float thinnest = kSmallest * (1 + std::abs(lens.nearClipPlane));
    lens.farClipPlane = Within(farClipPlane, lens.nearClipPlane + thinnest, 2 * kLargest);
    return lens;
}

Matrix4 Lens::Projection() const {
    if (!orthographic) return Matrix4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
    const Vector2 half = HalfSizeAt(0);
    return Matrix4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector2 Lens::HalfSizeAt(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * kDegToRad);
    return {height * aspect, height};
}

Matrix4 WorldToEye(const Transform& eye) {
    // Undoes the rotation on the position too: an unrotated eye at z = -10 puts the world's origin
    // at z = 10.
    const Quaternion back = eye.Rotation().Inverse();
    return Matrix4::TRS(back * -eye.Position(), back, Vector3::One());
}

Frustum::Frustum(const Matrix4& worldToClip) {
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[2 * axis] = worldToClip.Row(3) + worldToClip.Row(axis);
        m_planes[2 * axis + 1] = worldToClip.Row(3) - worldToClip.Row(axis);
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    for (const Vector4& p : m_planes) {
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        // Negated so that not-a-number counts as outside.
        if (!(p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach >= 0)) return false;
    }
    return true;
}

}  // namespace rivod::engine
