/*
 * Keeps a local pose for the main camera and its parent, the rig, and writes it once per late
 * update. Setters turn world values into local ones and store them; offsets and gravity tilt are
 * added only on writing. Most entry points first check whether the main camera has changed,
 * because a change reloads the stored values and would wipe anything set before it. The module
 * also tracks which animation holds the camera and the culling mask of a hidden one.
 */
#include "characters/camera/camera_module.h"

#include "characters/camera/reset_camera_transform.h"
#include "characters/camera/sub_camera.h"
#include "engine/core/core.h"
#include "engine/core/finite.h"
#include "framework/audio/audio_manager.h"
#include "framework/game/game_manager.h"

namespace rivod {

using engine::Camera;
using engine::Handle;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

std::shared_ptr<CameraModule> CameraModule::Current() {
    return HostFramework::GameManager::Module<CameraModule>();
}

// Without a main camera the stored values stay as they were. Without a rig only the parent's pose
// is left unread.
void CameraModule::OnStart() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    if (const auto snapshot = camera->GetComponent<ResetCameraTransform>()) snapshot->Save();

    const Transform& transform = *camera->GetTransform();
    m_kPos = transform.LocalPosition();
    m_kRot = transform.LocalRotation();
    if (const Handle<Transform> rig = transform.Parent()) {
        m_kParentPos = rig->LocalPosition();
        m_kParentRot = rig->LocalRotation();
    }
    Fov = camera->FieldOfView();
    ParentPosOffset = {};
    RotOffset = {};
    FovOffset = 0;
}

bool CameraModule::CheckCameraChange() {
    const Handle<Camera> camera = Camera::Main();
    if (camera.Get() == m_kLastMainCamera.Get()) return false;

    // The old camera must be restored before m_kLastMainCamera moves on, since ActiveCamera works
    // on that handle.
    if (m_kLastMainCamera) {
        if (const auto snapshot = m_kLastMainCamera->GetComponent<ResetCameraTransform>()) snapshot->Reset();
        ActiveCamera(true);
    }
    m_iMaskCache = {};
    m_kLastMainCamera = camera;
    if (camera) {
        m_kGCamCtrl.OnCameraChange(*camera);
        m_kAdjustCamFovCtrl.OnCameraChange(camera);
    }
    // Comes after the fitting above, so that Fov picks up the widened field of view rather than
    // the one it replaced.
    OnStart();
    return true;
}

void CameraModule::OnLateUpdate() {
    // Nothing is written in the update that notices a new camera; its values have only just been
    // read.
    if (!Camera::Main() || CheckCameraChange()) return;
    Transform& transform = *m_kLastMainCamera->GetTransform();
    if (const Handle<Transform> rig = transform.Parent()) {
        rig->SetLocalPosition(m_kParentPos + ParentPosOffset);
        rig->SetLocalRotation(m_kParentRot);
    }
    m_kGCamCtrl.OnLateUpdate();
    if (!Enable) return;

    transform.SetLocalPosition(m_kPos);
    transform.SetLocalRotation(GetFinalRot());
    m_kLastMainCamera->SetFieldOfView(Fov + FovOffset);
    // Read after the pose is written, so the listener gets this update's world position.
    AudioManager::SetAudioListenerPosCameraModule(transform.Position());
}

Handle<Camera> CameraModule::GetCamera() {
    CheckCameraChange();
    return m_kLastMainCamera;
}

Handle<Transform> CameraModule::Rig() {
    const Handle<Camera> camera = GetCamera();
    return camera ? camera->GetTransform()->Parent() : nullptr;
}

Vector3 CameraModule::Pos() {
    const Handle<Transform> rig = Rig();
    return rig ? rig->TransformPoint(m_kPos) : m_kPos;
}

// Converts through the rig as it stands now. With an unrotated, unscaled rig at (0, 1, 0), world
// (0, 3, -5) is stored as (0, 2, -5). A SetParentPos from the same frame counts only once the late
// update has moved the rig.
void CameraModule::SetPos(Vector3 position) {
    if (!engine::AcceptsFinite(ModuleName::Camera, "position", position)) return;
    const Handle<Transform> rig = Rig();
    m_kPos = rig ? rig->InverseTransformPoint(position) : position;
}

Quaternion CameraModule::Rot() {
    const Handle<Transform> rig = Rig();
    return rig ? rig->Rotation() * m_kRot : m_kRot;
}

void CameraModule::SetRot(Quaternion rotation) {
    if (!engine::AcceptsFinite(ModuleName::Camera, "rotation", rotation)) return;
    const Handle<Transform> rig = Rig();
    // The inverse of the product in Rot, so that reading back gives the same rotation while the
    // rig stays put.
    m_kRot = rig ? rig->Rotation().Inverse() * rotation : rotation;
}

Quaternion CameraModule::GetFinalRot() const {
    // Multiplying on the right turns the offset and the tilt about the camera's own axes, after
    // the stored rotation.
    return m_kRot * RotOffset * m_kGCamCtrl.GetGravityRotate();
}

Vector3 CameraModule::ParentPos() {
    const Handle<Transform> rig = Rig();
    if (!rig) return {};
    return rig->Parent() ? rig->Parent()->TransformPoint(m_kParentPos) : m_kParentPos;
}

void CameraModule::SetParentPos(Vector3 position) {
    if (!engine::AcceptsFinite(ModuleName::Camera, "parent's position", position)) return;
    const Handle<Transform> rig = Rig();
    if (rig) m_kParentPos = rig->Parent() ? rig->Parent()->InverseTransformPoint(position) : position;
}

Quaternion CameraModule::ParentRot() {
    return Rig() ? m_kParentRot : Quaternion::Identity();
}

void CameraModule::SetParentRot(Quaternion rotation) {
    if (!engine::AcceptsFinite(ModuleName::Camera, "parent's rotation", rotation)) return;
    // Checked before storing; a later check could find a new camera and overwrite the rotation
    // from its rig.
    CheckCameraChange();
    m_kParentRot = rotation;
}

Vector3 CameraModule::ParentScale() {
    const Handle<Transform> rig = Rig();
    return rig ? rig->LocalScale() : Vector3::One();
}

void CameraModule::SetParentScale(Vector3 scale) {
    if (const Handle<Transform> rig = Rig()) rig->SetLocalScale(scale);
}

void CameraModule::SaveFov() {
    if (const Handle<Camera> camera = GetCamera()) m_fFovOld = camera->FieldOfView();
}

void CameraModule::ActiveCamera(bool show) {
    if (!m_kLastMainCamera) return;
    // A non-zero cached mask is what marks the camera as hidden.
    const bool hidden = m_iMaskCache.bits != 0;
    if (show) {
        if (hidden) m_kLastMainCamera->SetCullingMask(std::exchange(m_iMaskCache, {}));
        return;
    }
    if (hidden) {
        // A second hide keeps the first mask. Caching again would store the empty mask and lose
        // the one to restore.
        base::LogError("[ActiveCamera]MaskCache not zero");
    } else {
        m_iMaskCache = m_kLastMainCamera->CullingMask();
    }
    m_kLastMainCamera->SetCullingMask({});
}

void CameraModule::CreateBlackCamera() {
    if (GetCamera() && !m_kBlackCamera) {
        m_kBlackCamera = SubCamera::CreateSubCamera("BattleCamera/CameraNode/Camera/BlackCamera");
    }
}

void CameraModule::ShowBlackCamera(bool show) {
    if (m_kBlackCamera) m_kBlackCamera->ShowSubCamera(show);
}

void CameraModule::StartCameraAnim(int id, base::Action<> stop) {
    // The former holder is stopped before the new id and callback are stored, so its clean-up
    // cannot end the new animation.
    StopCameraAnim(m_iCameraAnimID);
    m_iCameraAnimID = id;
    m_kCameraAnimStopCallBack = std::move(stop);
}

void CameraModule::StopCameraAnim(int id) {
    if (id != m_iCameraAnimID) return;
    // Freed first, so that a holder may call this again from its own clean-up.
    m_iCameraAnimID = 0;
    // Taken out of the member before it runs, so one registration is called no more than once.
    std::exchange(m_kCameraAnimStopCallBack, nullptr)();
}

}  // namespace rivod
