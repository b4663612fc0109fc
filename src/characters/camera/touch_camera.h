#pragma once

#include <memory>
#include <optional>

#include "engine/core/scene_object.h"

namespace rivod {

class CameraModule;

/// The battle's tactics view: one finger orbits the camera round "BattleCamera/Node5_BattleTactics", and two pinch it
/// nearer. It stays in front of whatever is on the layer "SceneObstacle".
class TouchCamera : public engine::Component {
public:
    static void Describe(engine::Fields<TouchCamera>& fields);

    /// Switching on starts from the camera module's pose.
    void Active(bool on);

    /// Degrees for each pixel.
    float RotateSpeed = 0.1f;
    /// Units for each pixel.
    float MobileZoomSeepd = 1;
    float RotateYMin = 15;
    float RotateYMax = 65;
    float DistanceMin = 8;
    float DistanceMax = 20;

private:
    void OnUpdate() override;

    void DoRotate(engine::Vector2 delta);
    void DoZoom(float delta);
    void MoveCamera();
    void MeasureDistance();

    std::shared_ptr<CameraModule> m_kCameraModule;
    engine::Handle<engine::SceneObject> m_kCenter;
    bool m_isActive = false;
    float m_distance = 10;
    float m_yaw = 0;
    float m_pitch = 0;
    /// Whether there was a zoom since the last obstacle.
    bool m_bIsZoom = false;
    // As of the last frame, when that had one finger, or two.
    std::optional<engine::Vector2> m_lastFinger;
    std::optional<float> m_lastSpread;
};

}  // namespace rivod
