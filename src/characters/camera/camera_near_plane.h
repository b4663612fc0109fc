#pragma once

#include "engine/math/math.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

/// A camera's near clipping plane in the world, as of the last SetCamera.
class CameraNearPlane {
public:
    CameraNearPlane() = default;
    explicit CameraNearPlane(const engine::Camera& camera) { SetCamera(camera); }

    void SetCamera(const engine::Camera& camera);
    /// Moves a point that lies behind the plane onto it, along Forward. For any other: false, and zero.
    bool ProjectPoint(engine::Vector3 point, engine::Vector3& projected) const;

    engine::Plane NearPlane;
    engine::Vector3 Center;
    engine::Vector3 Forward;
};

}  // namespace rivod
