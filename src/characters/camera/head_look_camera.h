#pragma once

#include <memory>
#include <optional>

#include "characters/camera/head_look_camera_config.h"

namespace rivod::engine {
class Tweenable;
}

namespace rivod {

class CameraModule;

/// The follow camera of the walkable scenes. It blends towards a configuration and eases the camera module after its
/// target: along a zoom curve for the player and for areas, or on an orbit for points of interest. The player's
/// configuration is the HeadLookCameraConfigObj on the same object.
///
/// A new one leaves the camera where it is, until it is placed immediately, takes over from an animation, or is given
/// a tempCameraChangeSpeed.
class HeadLookCamera : public engine::Component {
public:
    static void Describe(engine::Fields<HeadLookCamera>& fields);

    /// The zoom along the curve, from 0 to 100. All follow cameras share it, across scenes too.
    static float Patch_DistancePect();
    static void SetPatch_DistancePect(float percent);

    /// A null `config` is the player's own; any other is an area's or a point's, as `inArea` says.
    void SetTarget(engine::Handle<engine::Transform> target, std::shared_ptr<HeadLookCameraConfig> config, bool inArea);
    /// Hands the camera to an animation, or takes it back and eases it home. With `force` it takes a step at once.
    void CameraAniState(bool on, bool force);
    void ChangeCameraDistanceByOffset(float offset);
    /// The blend so far; null before the first SetTarget.
    const std::shared_ptr<HeadLookCameraConfig>& NowConfig() const { return m_NowConfig; }

    /// The next step along the curve places the camera at once, and clears this.
    bool ChangeCameraImmediately = false;
    /// How fast the camera closes on its desired pose, as a factor per second.
    float tempCameraChangeSpeed = 0;
    /// Pulls the camera in front of colliders tagged "Block_01".
    bool IsUseCameraBlock = false;

private:
    void OnCreate() override;
    void OnUpdate() override;

    CameraModule* Module();
    void FollowTarget(float deltaTime, bool force);
    void BlendConfig(float blend);
    engine::Vector3 CurvePosition(engine::Vector3 lookPoint, float blend);
    engine::Vector3 OrbitPosition(float blend);
    void PlaceImmediately(engine::Vector3 position, engine::Vector3 lookPoint);
    std::optional<engine::Vector3> FindWall(engine::Vector3 position, engine::Vector3 lookPoint) const;
    void StartHandOver(engine::Vector3 position);

    float m_DistancePect_Init = 50;
    float m_ZoomScale = 0.02f;

    std::shared_ptr<CameraModule> m_kCameraModule;
    engine::Handle<engine::Transform> m_Target;
    engine::Handle<HeadLookCameraConfigObj> m_ConfigPlayerObj;
    std::shared_ptr<HeadLookCameraConfig> m_NowTargetConfig;
    std::shared_ptr<HeadLookCameraConfig> m_NowConfig;
    bool m_isOrbiting = false;
    bool m_snapConfig = true;
    engine::Vector3 m_lastDesiredPosition;
    /// The jump from the curve to the orbit, which fades once the camera is back on the curve.
    engine::Vector3 m_changeOffset;

    bool m_handOverPending = false;
    bool m_handOverRunning = true;
    engine::Vector3 m_handOverStart;
    engine::Vector3 m_handOverOffset;
    std::shared_ptr<engine::Tweenable> m_handOverTween;
};

}  // namespace rivod
