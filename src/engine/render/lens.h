#pragma once

#include <array>

#include "engine/math/math.h"

namespace rivod::engine {

class Transform;

/// How a camera or projector maps the space before it to a picture.
struct Lens {
    bool orthographic;
    float orthographicSize;
    float fieldOfView;
    float aspect;
    float nearClipPlane;
    float farClipPlane;

    /// With the values that would give no picture replaced by the nearest that do.
    Lens Mended() const;
    Matrix4 Projection() const;
    /// Half the width and height that are seen at a distance.
    Vector2 HalfSizeAt(float distance) const;
};

/// From the world into the space of a transform, leaving out its scale.
Matrix4 WorldToEye(const Transform& eye);

/// The part of the world that a lens sees.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip);

    /// May be true for a box just outside a corner. False for one that holds a not-a-number.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> m_planes;
};

}  // namespace rivod::engine
