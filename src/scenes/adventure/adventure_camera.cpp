/*
 * Places and turns the level's camera through a SubCamera or, without one, through the shared
 * CameraModule; HasSubCamera() decides this at each call. CreatePlayerCamera obtains the camera,
 * ResetCameraPos derives the offsets from an anchor, and FollowPlayer then uses them to trail the
 * player. HoldAtLimits stops that movement while a limit object would be in view. Layer names have
 * to be added before the camera is obtained, because they are applied at that point.
 */
#include "scenes/adventure/adventure_camera.h"

#include <algorithm>

#include "characters/camera/camera_module.h"
#include "characters/camera/sub_camera.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace rivod {

using namespace engine;

namespace {

/// The camera's field of view in its own horizontal plane, which is the same wherever it stands.
class HorizontalView {
public:
    explicit HorizontalView(const Camera& camera) : m_up(camera.GetTransform()->Up()) {
        const auto directionAt = [&](int x) {
            return camera.ScreenPointToRay({static_cast<float>(x), static_cast<float>(Screen::Height() / 2)}).direction;
        };
        m_centre = directionAt(Screen::Width() / 2);
        // One edge is enough, as the view is symmetric about its centre. With 30 degrees between
        // edge and centre this is about 0.866: a point 20 degrees off (0.94) is in view, one 40
        // degrees off (0.77) is not.
        m_edgeCosine = Vector3::Dot(directionAt(0), m_centre);
    }

    /// `offset` leads from the camera to a point, whose height does not count.
    bool Contains(Vector3 offset) const {
        // The projection puts the offset into the plane of the measured rays, so that the dot
        // product of the unit vectors is the cosine of the sideways angle.
        return Vector3::Dot(Vector3::ProjectOnPlane(offset.WithY(0), m_up).Normalized(), m_centre) > m_edgeCosine;
    }

private:
    Vector3 m_up;
    Vector3 m_centre;
    float m_edgeCosine;
};

}  // namespace

void AdventureCamera::SetUseSubCamera(bool use) {
    m_bUseSubCamera = use;
    CreatePlayerCamera();
}

void AdventureCamera::AddCameraLayerNames(const std::string& layerName) {
    if (std::ranges::count(m_CameraLayerNames, layerName) == 0) m_CameraLayerNames.push_back(layerName);
}

void AdventureCamera::CreatePlayerCamera() {
    if (m_bUseSubCamera) {
        ShowPlayerSubCamera();
    } else if (!m_kCameraModule) {
        TakeModuleCamera();
    }
}

void AdventureCamera::ShowPlayerSubCamera() {
    // Later calls only show the camera again. When creation fails the handle stays empty, so the
    // next call tries once more.
    if (!m_kPlayerCamera) {
        m_kPlayerCamera = SubCamera::CreateSubCamera("PlayerCamera", m_CameraLayerNames);
        if (!m_kPlayerCamera) return;
        m_kPlayerCamera->SetSubCameraClearFlags(CameraClearFlags::Depth);
        m_MainCameraOrginPos = CameraPosition();
    }
    m_kPlayerCamera->ShowSubCamera(true);
}

void AdventureCamera::TakeModuleCamera() {
    m_kCameraModule = CameraModule::Current();
    const Handle<Camera> camera = GetSubCamera();
    if (!camera) return;
    for (const std::string& name : m_CameraLayerNames) {
        // Added by OR, so that the layers the camera already draws stay visible.
        camera->SetCullingMask(camera->CullingMask() | LayerMask::Of(Layers::FromName(name)));
    }
}

Handle<Camera> AdventureCamera::GetSubCamera() const {
    if (HasSubCamera()) return m_kPlayerCamera->Sub_Camera();
    return m_kCameraModule ? m_kCameraModule->GetCamera() : nullptr;
}

// The top camera comes first, the main camera behind a sub-camera second; the list is empty when
// there is no camera.
std::vector<Handle<Camera>> AdventureCamera::LevelCameras() const {
    std::vector<Handle<Camera>> cameras;
    if (const Handle<Camera> top = GetSubCamera()) cameras.push_back(top);
    if (HasSubCamera()) cameras.push_back(m_kPlayerCamera->LastMainCamera());
    return cameras;
}

Vector3 AdventureCamera::CameraPosition() const {
    if (HasSubCamera()) return m_kPlayerCamera->LastMainCamera()->GetTransform()->Position();
    return m_kCameraModule ? m_kCameraModule->Pos() : Vector3::Zero();
}

void AdventureCamera::MoveCamera(Vector3 position) {
    if (HasSubCamera()) return m_kPlayerCamera->SetMainCameraPos(position);
    if (const Handle<Camera> camera = GetSubCamera()) {
        // Both are set because CameraPosition() reads the module while the picture depends on the
        // camera's transform.
        m_kCameraModule->SetPos(position);
        camera->GetTransform()->SetPosition(position);
    }
}

void AdventureCamera::TurnCamera(Vector3 angles) {
    if (HasSubCamera()) return m_kPlayerCamera->SetMainCameraRot(angles);
    if (const Handle<Camera> camera = GetSubCamera()) {
        m_kCameraModule->SetRot(Quaternion::Euler(angles));
        camera->GetTransform()->SetRotation(m_kCameraModule->Rot());
    }
}

void AdventureCamera::ResetCameraPos(Vector3 anchor) {
    m_CameraOriginPos = anchor - m_CameraPosOffset;
    MoveCamera(m_CameraOriginPos);
    TurnCamera(m_CameraRot);
    // Measured after the move, from where the camera then stands. An anchor at (10, 2, 0) and an
    // m_CameraPosOffset of (0, -3, 8) put the camera at (10, 5, -8), which gives (0, -3, 8) here.
    m_CameraAndPlayerOffset = anchor - CameraPosition();
}

void AdventureCamera::SetCameraPosLimit(Vector3 left, Vector3 right) {
    m_left.point = left;
    m_right.point = right;
}

void AdventureCamera::FollowPlayer(Vector3 player) {
    const Handle<Camera> camera = Camera::Main();
    if (!m_CanUpdateCameraPos || !camera) return;
    // The depth stays that of the last reset. With the offset (0, -3, 8) and an origin depth of
    // -8, a player at (14, 2, 5) gives (14, 5, -3), which becomes (14, 5, -8).
    MoveCamera(HoldAtLimits(*camera, (player - m_CameraAndPlayerOffset).WithZ(m_CameraOriginPos.z)));
}

// Tests the wanted position before the camera goes there. The first one from which a limit object
// is in view is kept and returned on later calls, so the camera stands still while the player
// walks on. A zero vector marks that nothing is held yet, and the left limit decides when both are
// in view.
Vector3 AdventureCamera::HoldAtLimits(const Camera& camera, Vector3 wanted) {
    const HorizontalView view(camera);
    for (Limit* limit : {&m_left, &m_right}) {
        if (!limit->object || !view.Contains(limit->object->GetTransform()->Position() - wanted)) continue;
        if (limit->heldPosition == Vector3::Zero()) limit->heldPosition = wanted;
        return limit->heldPosition;
    }
    // Reached only when neither limit object is in view from the wanted position, which is when
    // following resumes.
    ResetLastOkCameraPos();
    return wanted;
}

}  // namespace rivod
