/*
 * Lets the player drag the look point of a follow camera over a map and reports taps and drags
 * through two actions. Between Begin and End, gestures arrive from the recognizers. A drag is
 * turned by the yaw stored in Begin and moves the look offset in the camera's shared config, held
 * within bounds around the world position. CameraFollowTarget has to supply a target before drags
 * move anything.
 */
#include "scenes/maps/map_camera_ctrl.h"

#include "characters/camera/head_look_camera.h"

namespace rivod {

using namespace engine;

void MapCameraSetup::Describe(Fields<MapCameraSetup>& fields) {
    fields.Add("eventLayer", &MapCameraSetup::EventLayer)
        .Add("dragSpeed", &MapCameraSetup::DragSpeed)
        .Add("playerLookPoint", &MapCameraSetup::playerLookPoint)
        .Add("boundsOffset", &MapCameraSetup::BoundsOffset)
        .Add("headLookObj", &MapCameraSetup::headLookObj)
        .Add("camFollow", &MapCameraSetup::camFollow);
}

// Calls must alternate with End: a second Begin in a row would save the 0 set by the first and
// lose the real zoom.
void MapCameraCtrl::Begin() {
    m_dragRot = Quaternion::Euler(0, m_setup.headLookObj->Config().m_YawAngle, 0);
    m_savedZoom = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0);
    m_tapRecognizer.Start().gestureRecognizedEvent += [this](TLTapRecognizer& tap) { OnTap(tap); };
    m_panRecognizer.Start().gestureRecognizedEvent += [this](TLPanRecognizer& pan) { OnPan(pan); };
}

void MapCameraCtrl::End() {
    m_tapRecognizer.Stop();
    m_panRecognizer.Stop();
    HeadLookCamera::SetPatch_DistancePect(m_savedZoom);
}

void MapCameraCtrl::CameraFollowTarget(Handle<Transform> target) {
    HeadLookCamera& follow = *m_setup.camFollow;
    HeadLookCameraConfig& config = m_setup.headLookObj->Config();
    m_target = target;
    TakeOverFollow(follow, target);
    config.m_CameraLookOffset = m_setup.playerLookPoint;
    follow.tempCameraChangeSpeed = config.m_CameraSpeed;
}

void MapCameraCtrl::MoveCameraOffset(Vector3 offset, float seconds, Tween<Vector3>::Handler onComplete) {
    const auto get = [](HeadLookCameraConfigObj& holder) { return holder.Config().m_CameraLookOffset; };
    const auto set = [](HeadLookCameraConfigObj& holder, Vector3 value) { holder.Config().m_CameraLookOffset = value; };
    // The end value is fixed now: an offset of (0, 1, 0) moved by (5, 0, 0) ends at (5, 1, 0).
    // While it runs, the tween writes the whole offset, over any drag.
    Tween<Vector3>::Create(m_setup.headLookObj, get, set, get(*m_setup.headLookObj) + offset, seconds)
        ->SetCompletionHandler(std::move(onComplete))
        ->Start();
}

void MapCameraCtrl::InitSceneBound(const std::vector<float>& points) {
    const std::optional<Bounds> bounds = GroundBounds(points);
    if (!bounds) return;
    m_bounds = *bounds;
    // Added to freshly computed bounds, so repeated calls don't pile up the shift.
    m_bounds.center += m_setup.BoundsOffset;
}

void MapCameraCtrl::OnTap(TLTapRecognizer& tap) {
    if (tap.isOnUI) return;
    const auto hit = m_rays.CastNearest(tap.touchLocation(), m_setup.EventLayer);
    OnTapAction(hit ? hit->Object() : nullptr);
}

void MapCameraCtrl::OnPan(TLPanRecognizer& pan) {
    if (pan.isOnUI) return;
    const Vector3 step = m_dragRot * DragStep(pan, m_setup.DragSpeed);
    if (m_target) {
        Vector3& offset = m_setup.headLookObj->Config().m_CameraLookOffset;
        // The bounds apply to the look point in the world, not to the offset. With the target at x
        // 10, an offset of 2, a step of 5 and an edge at 15, the point stops at 15 and the offset
        // becomes 5.
        offset = ClampOverGround(m_target->Position() + offset + step, m_bounds) - m_target->Position();
    }
    OnPanAction(step.x, step.z);
}

}  // namespace rivod
