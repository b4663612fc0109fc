/*
 * One component carries the world position of an object through the main camera onto the
 * interface. The other sets a bar in the world at an offset from its parent, turns it like the
 * camera and scales it by distance. Both leave their bar where it is while there is no main
 * camera.
 */
#include "battle/hud/bar_followers.h"

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Vector3;

constexpr float kDeleteDelay = 1.1f;
constexpr float kDistanceExponent = 0.4f;
constexpr float kScaleAtOneUnit = 0.003f;
/// The inherited scale is cut to this many parts, so that rounding noise does not rescale the bar in every frame.
constexpr float kScaleSteps = 100'000;

}  // namespace

RIVOD_COMPONENT(HPBarFollow, "HPBarFollow");
RIVOD_COMPONENT(HpBarFollow3DGameObject, "HpBarFollow3DGameObject");

void HPBarFollow::Describe(engine::Fields<HPBarFollow>& fields) {
    fields.Add("FollowGameObject", &HPBarFollow::FollowGameObject).Add("offsetY", &HPBarFollow::offsetY);
}

void HPBarFollow::Delete() {
    m_timers.Wait(kDeleteDelay, [element = Object()] { engine::Destroy(element); });
}

void HPBarFollow::OnUpdate() {
    // Comes before the early return, so the wait begun by Delete still runs out when the followed
    // object is already gone.
    m_timers.OnUpdate(engine::Time::Delta());
    const auto camera = engine::Camera::Main();
    if (!FollowGameObject || !camera) return;

    const Vector3 onScreen = camera->WorldToScreenPoint(FollowGameObject->GetTransform()->Position());
    const auto interfaceCamera = UIManager::UICamera();
    engine::Transform& element = *GetTransform();
    element.SetPosition(interfaceCamera ? interfaceCamera->ScreenToWorldPoint(onScreen) : onScreen);
    element.SetLocalPosition(element.LocalPosition().WithZ(0));
}

void HpBarFollow3DGameObject::Describe(engine::Fields<HpBarFollow3DGameObject>& fields) {
    fields.Add("offset", &HpBarFollow3DGameObject::m_offset);
}

void HpBarFollow3DGameObject::OnLateUpdate() {
    const auto camera = engine::Camera::Main();
    engine::Transform& bar = *GetTransform();
    const auto parent = bar.Parent();
    if (!camera || !parent) return;
    bar.SetRotation(camera->GetTransform()->Rotation());
    bar.SetPosition(parent->Position() + m_offset);

    const float inherited = std::trunc(parent->LossyScale().x * kScaleSteps) / kScaleSteps;
    // A parent scaled to nothing, or below one step, would mean dividing by zero.
    if (inherited == 0) return;
    const float distance = Vector3::Distance(camera->GetTransform()->Position(), bar.Position());
    // At distance 32 the power is 4 and the wanted size 0.012; under a parent scaled by 2 the
    // local scale becomes 0.006.
    const float scale = std::pow(distance, kDistanceExponent) * kScaleAtOneUnit / inherited;
    if (bar.LocalScale().x != scale) bar.SetLocalScale(Vector3::One() * scale);
}

}  // namespace rivod
