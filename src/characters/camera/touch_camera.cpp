/*
 * Keeps an orbit of yaw, pitch and distance round a centre node, and turns finger movement into
 * changes of it. Active has to succeed first: it finds the node and the module, and takes the
 * starting orbit from the module's pose. OnUpdate then compares the touches with those of the
 * previous frame, and DoRotate or DoZoom adjusts the orbit and ends in MoveCamera, which hands the
 * resulting pose to the module.
 */
#include "characters/camera/touch_camera.h"

#include "base/log.h"
#include "characters/camera/camera_module.h"
#include "characters/layer_names.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace rivod {

using engine::Clamp;
using engine::Vector2;
using engine::Vector3;

RIVOD_COMPONENT(TouchCamera, "TouchCamera");

void TouchCamera::Describe(engine::Fields<TouchCamera>& fields) {
    fields.Add("RotateSpeed", &TouchCamera::RotateSpeed)
        .Add("MobileZoomSeepd", &TouchCamera::MobileZoomSeepd)
        .Add("RotateYMin", &TouchCamera::RotateYMin)
        .Add("RotateYMax", &TouchCamera::RotateYMax)
        .Add("DistanceMin", &TouchCamera::DistanceMin)
        .Add("DistanceMax", &TouchCamera::DistanceMax);
}

void TouchCamera::Active(bool on) {
    if (!m_kCenter && !(m_kCenter = engine::SceneObject::Find("BattleCamera/Node5_BattleTactics"))) {
        base::LogError("[TouchCamera]no this node:BattleCamera\\Node5_BattleTactics");
    }
    if (!m_kCameraModule) m_kCameraModule = CameraModule::Current();
    // Without the node or the module the view stays off, which is why the methods that OnUpdate
    // calls use the module without a check.
    m_isActive = on && m_kCenter && m_kCameraModule;
    if (!m_isActive) return;

    // Touches remembered from an earlier activation would otherwise count as movement in the first
    // frame.
    m_lastFinger.reset();
    m_lastSpread.reset();
    MeasureDistance();
    const Vector3 angles = m_kCameraModule->Rot().EulerAngles();
    m_yaw = angles.y;
    m_pitch = Clamp(angles.x, RotateYMin, RotateYMax);
}

void TouchCamera::OnUpdate() {
    if (!m_isActive || !m_kCenter) return;
    const auto touches = engine::Input::Touches();
    // At most one of the two is filled, by the number of fingers. A change from one finger to two,
    // or back, therefore finds no earlier value to compare with, and the camera does not jump.
    std::optional<Vector2> finger;
    std::optional<float> spread;
    if (touches.size() == 1) finger = touches[0].position;
    if (touches.size() > 1) spread = Vector2::Distance(touches[0].position, touches[1].position);

    // A finger that comes down in the frame after another was lifted starts afresh.
    if (finger && m_lastFinger && touches[0].phase != engine::TouchPhase::Began) DoRotate(*finger - *m_lastFinger);
    if (spread && m_lastSpread) DoZoom((*spread - *m_lastSpread) * MobileZoomSeepd);
    m_lastFinger = finger;
    m_lastSpread = spread;
}

void TouchCamera::DoRotate(Vector2 delta) {
    m_yaw += delta.x * RotateSpeed;
    // At 0.1 degrees per pixel, a delta.y of 200 would take a pitch of 30 to 10, and RotateYMin
    // holds it at 15.
    m_pitch = Clamp(m_pitch - delta.y * RotateSpeed, RotateYMin, RotateYMax);
    MoveCamera();
}

void TouchCamera::DoZoom(float delta) {
    // Spreading the fingers gives a positive delta and brings the camera nearer: from a distance
    // of 10, a delta of 3 would give 7, which DistanceMin holds at 8.
    m_distance = Clamp(m_distance - delta, DistanceMin, DistanceMax);
    MoveCamera();
    m_bIsZoom = true;
}

void TouchCamera::MoveCamera() {
    const auto rotation = engine::Quaternion::Euler(m_pitch, m_yaw, 0);
    const Vector3 center = m_kCenter->GetTransform()->Position();
    // The camera gets the same rotation that swings Back here, so from its place on the orbit it
    // looks at the centre.
    const Vector3 position = center + rotation * Vector3::Back() * m_distance;
    const auto obstacle =
        engine::Physics::Linecast(center, position, engine::LayerMask::Of({LayerName::SceneObstacle}));
    // A pinch into an obstacle must not pile up distance behind it.
    if (obstacle && std::exchange(m_bIsZoom, false)) MeasureDistance();
    m_kCameraModule->SetRot(rotation);
    m_kCameraModule->SetPos(obstacle ? obstacle->point : position);
}

// Measures from where the module stands at the time of the call; within MoveCamera that is the
// pose before the current move, as the new one is written afterwards.
void TouchCamera::MeasureDistance() {
    const float distance = Vector3::Distance(m_kCenter->GetTransform()->Position(), m_kCameraModule->Pos());
    m_distance = Clamp(distance, DistanceMin, DistanceMax);
}

}  // namespace rivod
