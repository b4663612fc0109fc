/*
 * Turns its own transform towards Target in each update while facing is on. LookAt sets both and
 * StopLookAt clears both, so assigning Target alone turns nothing.
 */
#include "battle/tutorial/tutorial_look_at.h"

#include "engine/core/core.h"

namespace rivod {

RIVOD_COMPONENT(TutorialLookAt, "TutorialLookAt");

void TutorialLookAt::Describe(engine::Fields<TutorialLookAt>& fields) {
    fields.Add("Target", &TutorialLookAt::Target);
}

void TutorialLookAt::ResetTransform() {
    GetTransform()->SetLocalPose({}, engine::Quaternion::Identity(), engine::Vector3::One());
}

void TutorialLookAt::LookAt(const std::string& targetPath) {
    const auto found = targetPath.empty() ? nullptr : engine::SceneObject::Find(targetPath);
    if (!found) return;
    Target = found->GetTransform();
    m_facing = true;
}

void TutorialLookAt::StopLookAt() {
    m_facing = false;
    Target = nullptr;
}

void TutorialLookAt::OnUpdate() {
    if (!m_facing || !Target) return;
    engine::Transform& pointer = *GetTransform();
    pointer.LookAt(Target->Position());
    // Must follow the full turn above: dropping x and z keeps just the heading, so a target
    // standing higher does not tilt the pointer.
    pointer.SetLocalEulerAngles({0, pointer.LocalEulerAngles().y, 0});
}

}  // namespace rivod
