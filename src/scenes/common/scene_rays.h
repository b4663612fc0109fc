#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

/// Casts rays from a scene's camera through points of the screen. Without a camera nothing is hit.
class SceneRays {
public:
    static constexpr float kReach = 1000;

    /// The camera module's, else the engine's main camera. It is kept for as long as it exists.
    engine::Handle<engine::Camera> CurCamera();

    /// On all layers, nearest first.
    std::vector<engine::RayHit> CastAll(engine::Vector2 screenPoint);
    std::optional<engine::RayHit> CastNearest(engine::Vector2 screenPoint, engine::LayerMask layers);

private:
    engine::Handle<engine::Camera> m_currentCam;
};

/// The nearest hit at any distance, from whichever camera is the engine's main one now.
std::optional<engine::RayHit> CastFromMainCamera(engine::Vector2 screenPoint, engine::LayerMask layers);

}  // namespace rivod
