#pragma once

#include <optional>

#include "engine/core/scene_object.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

/// On a camera: lets it tilt a little as the device is turned.
class GravityCameraCfg : public engine::Component {
public:
    static void Describe(engine::Fields<GravityCameraCfg>& fields);

    // Degrees of pitch, and of yaw, for each g of change.
    float XSpeed = 5;
    float YSpeed = 7.5f;
    float SmoothRotateSpeed = 5;
};

/// The tilt follows changes of the device's attitude, and fades as a slower baseline catches up.
class GravityCameraCtrl {
public:
    void OnCameraChange(const engine::Camera& camera);
    void OnLateUpdate();
    /// The identity for a camera without a GravityCameraCfg.
    engine::Quaternion GetGravityRotate() const;

private:
    engine::Handle<GravityCameraCfg> m_kGCamCfg;
    std::optional<engine::Quaternion> m_rotate;
    engine::Vector2 m_baseline;
};

}  // namespace rivod
