/*
 * A move is a goal plus a flag: MoveTo stores the goal and raises the flag, and each late update
 * then brings the module's pose closer until the position is near enough, when listeners are told
 * and the flag drops. Pans take a separate path, from a recognizer that is registered while the
 * component is enabled to OnPanFinished. Neither path has any effect unless OnCreate found a
 * current camera module.
 */
#include "characters/camera/lerp_move_camera.h"

#include "base/log.h"
#include "characters/camera/camera_module.h"
#include "engine/core/finite.h"
#include "engine/core/time.h"
#include "framework/touch/tap_loom.h"

namespace rivod {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares axis by axis, so the tolerance is a box and not a radius: with 0.005, a gap of (0.004,
// 0.004, 0.004) passes although its length is about 0.007.
bool IsWithin(Vector3 difference, float tolerance) {
    const Vector3 size = Vector3::Abs(difference);
    return size.x <= tolerance && size.y <= tolerance && size.z <= tolerance;
}

}  // namespace

RIVOD_COMPONENT(LerpMoveCamera, "LerpMoveCamera");

void LerpMoveCamera::Describe(engine::Fields<LerpMoveCamera>& fields) {
    fields.Add("m_fSpeed", &LerpMoveCamera::m_fSpeed)
        .Add("m_fFinishEpsilon", &LerpMoveCamera::m_fFinishEpsilon)
        .Add("m_fSpeedUpEpsilon", &LerpMoveCamera::m_fSpeedUpEpsilon);
}

void LerpMoveCamera::OnCreate() {
    m_CamModule = CameraModule::Current();
    m_PanRecognizer = std::make_shared<TLPanRecognizer>();
    if (m_CamModule) m_PanRecognizer->gestureCompleteEvent = engine::Bind(this, &LerpMoveCamera::OnPanComplete);
}

void LerpMoveCamera::OnEnable() {
    TapLoom::addGestureRecognizer(m_PanRecognizer);
}

void LerpMoveCamera::OnDisable() {
    TapLoom::removeGestureRecognizer(m_PanRecognizer);
}

void LerpMoveCamera::MoveTo(engine::Handle<engine::Transform> target) {
    if (target) MoveTo(target->Position(), target->Rotation());
}

void LerpMoveCamera::MoveTo(Vector3 position, Quaternion rotation) {
    // A goal that is refused here changes no field, so a move already under way goes on to its old
    // goal.
    if (!engine::AcceptsFinite(Name(), "goal", position) || !engine::AcceptsFinite(Name(), "goal's rotation", rotation))
        return;
    m_kTargetPos = position;
    m_kTargetRot = rotation;
    // OnLateUpdate raises this share near the goal, so each move has to start again from the
    // configured one.
    m_fRealSpeed = m_fSpeed;
    m_bDoFocus = true;
}

void LerpMoveCamera::SetTarget(engine::Handle<engine::Transform> target) {
    if (!m_CamModule || !target) return;
    m_CamModule->SetPos(target->Position());
    m_CamModule->SetRot(target->Rotation());
    StopMove();
}

void LerpMoveCamera::SetEnableCameraModule(bool enable) {
    if (m_CamModule) m_CamModule->Enable = enable;
}

void LerpMoveCamera::OnLateUpdate() {
    if (!m_bDoFocus || !m_CamModule) return;
    CameraModule& module = *m_CamModule;
    module.SetPos(Vector3::Slerp(module.Pos(), m_kTargetPos, m_fRealSpeed));
    module.SetRot(Quaternion::Slerp(module.Rot(), m_kTargetRot, m_fRealSpeed));

    const Vector3 left = m_kTargetPos - module.Pos();
    // Arrival is judged by position alone; the rotation gets the same share in each frame but is
    // not measured.
    if (IsWithin(left, m_fFinishEpsilon)) {
        base::Guarded(OnMoveFinished);
        StopMove();
    } else if (IsWithin(left, m_fSpeedUpEpsilon)) {
        // A fixed share covers less ground the smaller the gap gets, so close to the goal the
        // share itself grows: at 60 frames per second 0.01 becomes about 0.027 after one frame and
        // 0.043 after two.
        m_fRealSpeed += engine::Time::Delta();
    }
}

void LerpMoveCamera::OnPanComplete(TLPanRecognizer& pan) {
    if (!pan.isOnUI) OnPanFinished((pan.endPoint() - pan.startPoint()).XYZ());
}

}  // namespace rivod
