/*
 * Turns changes in device acceleration into a small camera rotation. Each update compares the
 * reading with a drifting baseline, so a steady attitude fades back to no tilt, and CameraModule
 * multiplies the result into the final rotation.
 */
#include "characters/camera/gravity_camera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace rivod {

using engine::Quaternion;
using engine::Vector2;

RIVOD_COMPONENT(GravityCameraCfg, "GravityCameraCfg");

void GravityCameraCfg::Describe(engine::Fields<GravityCameraCfg>& fields) {
    fields.Add("XSpeed", &GravityCameraCfg::XSpeed)
        .Add("YSpeed", &GravityCameraCfg::YSpeed)
        .Add("SmoothRotateSpeed", &GravityCameraCfg::SmoothRotateSpeed);
}

void GravityCameraCtrl::OnCameraChange(const engine::Camera& camera) {
    m_kGCamCfg = camera.GetComponent<GravityCameraCfg>();
    // Starting from the current reading means a new camera sees no change at first.
    m_baseline = engine::Input::Acceleration().XY();
}

void GravityCameraCtrl::OnLateUpdate() {
    if (!m_kGCamCfg) return;
    const Vector2 acceleration = engine::Input::Acceleration().XY();
    const Vector2 change = acceleration - m_baseline;
    const float blend = engine::Time::Delta() * m_kGCamCfg->SmoothRotateSpeed;
    m_baseline = Vector2::Lerp(m_baseline, acceleration, blend);

    // A change of 0.2 g in y at XSpeed 5 asks for 1 degree of pitch.
    const Quaternion target = Quaternion::Euler(change.y * m_kGCamCfg->XSpeed, -change.x * m_kGCamCfg->YSpeed, 0);
    // The very first update starts at its target instead of blending from nothing.
    m_rotate = Quaternion::Lerp(m_rotate.value_or(target), target, blend);
}

Quaternion GravityCameraCtrl::GetGravityRotate() const {
    return m_kGCamCfg && m_rotate ? *m_rotate : Quaternion::Identity();
}

}  // namespace rivod
