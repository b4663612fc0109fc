/*
 * Place finds the camera and the anchor, decides whether the bubble is seen, then sets its
 * position, rotation and scale. Without a built object or a module camera it leaves everything as
 * it was.
 */
#include <cmath>

#include "characters/actor/host_actor_ctrl.h"
#include "characters/bubble/bubble_stage.h"
#include "characters/camera/camera_module.h"
#include "characters/doll/doll_control.h"
#include "engine/render/camera.h"

// The half of BubbleInfo that runs in every frame: anchor, visibility, facing and size.

namespace rivod {
namespace {

using engine::Handle;
using engine::Vector3;

/// A bubble that keeps its size on the screen has scale 1 at 20 units from the camera.
constexpr float kScalePerDepth = 0.05f;

Handle<engine::Transform> HeadMarkOf(const engine::SceneObject& owner) {
    const auto doll = owner.GetComponent<DollControl>();
    const Handle<HostActorCtrl> actor = doll ? doll->ActorCtrl() : nullptr;
    if (!actor) return {};
    // ROOT_BUFF is preferred and NAME_01 stands in for it; with neither, or without a doll or its
    // actor, the result is null.
    Handle<engine::SceneObject> node = actor->GetRoot(RootType::ROOT_BUFF);
    if (!node) node = actor->GetRoot(RootType::NAME_01);
    return node ? node->GetTransform() : nullptr;
}

bool IsInViewport(Vector3 point) {
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

}  // namespace

void BubbleInfo::Set3DUIShowState(bool show) {
    m_IsShowUIObj = show;
    // Acts at once, without regard to the camera; the next Place combines the wish with the view
    // test.
    if (m_UIObj) m_UIObj->SetActive(show);
}

void BubbleInfo::SetTransToHeadMarkPos(bool set) {
    m_IsSetTransToHeadMarkPos = set;
    // Also drops an anchor given through SetCustomTrans.
    if (!set) m_CustomTrans = {};
}

Handle<engine::Camera> BubbleInfo::ModuleCamera() {
    if (!m_CamModule) m_CamModule = CameraModule::Current();
    return m_CamModule ? m_CamModule->GetCamera() : nullptr;
}

Handle<engine::Transform> BubbleInfo::Anchor() {
    // The request is used up by one attempt. If no mark is found, the earlier anchor stays in
    // force.
    if (std::exchange(m_IsSetTransToHeadMarkPos, false)) {
        if (const auto mark = HeadMarkOf(*Object())) m_CustomTrans = mark;
    }
    return m_CustomTrans ? m_CustomTrans : GetTransform();
}

void BubbleInfo::CheckMainCameraCanView() {
    Handle<engine::Camera> camera = ModuleCamera();
    // Place has no such fallback to the main camera. With no camera at all the last result stands,
    // unless the length sets no limit.
    if (!camera) camera = engine::Camera::Main();
    if (camera) {
        m_cameraCanView = IsSeenBy(*camera);
    } else if (CheckCameraCanViewLength <= 0) {
        m_cameraCanView = true;
    }
}

bool BubbleInfo::IsSeenBy(const engine::Camera& camera) const {
    if (CheckCameraCanViewLength <= 0) return true;
    const engine::Transform& eye = *camera.GetTransform();
    // Measured from this object itself, even when the bubble hangs on another anchor.
    const Vector3 point = GetTransform()->Position() + UIOffset;
    const Vector3 toPoint = point - eye.Position();
    // Points behind the camera are ruled out here, because the viewport test looks at x and y
    // alone.
    if (!(Vector3::Dot(eye.Forward(), toPoint) > 0) || toPoint.Length() > CheckCameraCanViewLength) return false;
    // One visible side is enough: with a bound of 0.1 a point up to 0.1 units beyond the left or
    // right edge still counts as seen.
    const Vector3 side = eye.Right() * CheckCameraCanViewBound;
    return IsInViewport(camera.WorldToViewportPoint(point - side)) ||
           IsInViewport(camera.WorldToViewportPoint(point + side));
}

void BubbleInfo::Place() {
    const Handle<engine::Camera> camera = m_UIObj ? ModuleCamera() : nullptr;
    if (!camera) return;
    const engine::Transform& anchor = *Anchor();

    m_cameraCanView = IsSeenBy(*camera);
    BubbleStage& stage = BubbleStage::Current();
    const bool shown = m_IsShowUIObj && m_cameraCanView;
    // An inactive bubble may be due to a canvas that is switched off, so that is turned on first.
    if (shown && !m_UIObj->ActiveInHierarchy()) stage.Reveal();
    m_UIObj->SetActive(shown);
    stage.OfferCamera(camera);

    engine::Transform& bubble = *m_UIObj->GetTransform();
    const Vector3 position = anchor.Position() + UIOffset;
    bubble.SetPosition(position);
    if (!RotateSameCamera) {
        bubble.SetLocalScale(UIScale);
        return bubble.SetLocalEulerAngles(anchor.LocalEulerAngles() + UIRotation);
    }
    const engine::Transform& eye = *camera->GetTransform();
    // Depth along the view direction, not distance, so the size does not change towards the
    // screen's edges. At depth 40 the factor is 40 * 0.05 = 2, which makes up for the smaller
    // projection.
    const float depth = std::abs(Vector3::Dot(eye.Forward(), position - eye.Position()));
    bubble.SetRotation(eye.Rotation());
    bubble.SetLocalScale(IsAutoSize ? UIScale * (depth * kScalePerDepth) : UIScale);
}

}  // namespace rivod
