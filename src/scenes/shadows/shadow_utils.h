#pragma once

#include <array>

#include "engine/math/math.h"

namespace rivod::engine {
class Camera;
class Transform;
}  // namespace rivod::engine

namespace rivod::ShadowUtils {

/// Moves and sizes the camera, without turning it, so that its orthographic view just holds the box.
void SetLightCamera(const engine::Bounds& box, engine::Camera& camera);

/// The corners of the box between two world points, in the transform's own space.
std::array<engine::Vector3, 8> ConvertPoint(engine::Vector3 min, engine::Vector3 max, const engine::Transform& space);

}  // namespace rivod::ShadowUtils
