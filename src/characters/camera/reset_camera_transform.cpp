/*
 * Copies the local poses of a camera and of its parent into two fields, and writes them back on
 * request. Save has to come first, as Reset applies whatever the fields hold, which at the start
 * is their defaults.
 */
#include "characters/camera/reset_camera_transform.h"

#include "engine/render/camera.h"

namespace rivod {

RIVOD_COMPONENT(ResetCameraTransform, "ResetCameraTransform");

void ResetCameraTransform::Save() {
    if (!GetComponent<engine::Camera>()) return;
    const auto poseOf = [](const engine::Transform& node) {
        return Pose{node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    };
    m_camera = poseOf(*GetTransform());
    if (const auto rig = GetTransform()->Parent()) m_rig = poseOf(*rig);
}

void ResetCameraTransform::Reset() {
    if (!GetComponent<engine::Camera>()) return;
    GetTransform()->SetLocalPose(m_camera.position, m_camera.rotation, m_camera.scale);
    // The parent is looked up anew, so after a change of parent the saved rig pose goes to the new
    // one.
    if (const auto rig = GetTransform()->Parent()) rig->SetLocalPose(m_rig.position, m_rig.rotation, m_rig.scale);
}

}  // namespace rivod
