/*
 * Steers the shared camera module towards a pose worked out from a target. CameraLook picks the
 * target and its offsets; from then on each late update eases position and rotation towards the
 * pose, which is worked out anew so that a moving target is followed. ImmediateCamera jumps there
 * instead. Without a module or a target nothing moves.
 */
#include "battle/stage/battle_camera.h"

#include "characters/camera/camera_module.h"
#include "engine/core/core.h"

namespace rivod {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kInstantRotationSmooth = 0.01f;

}  // namespace

RIVOD_COMPONENT(CamCfg, "CamCfg");
RIVOD_COMPONENT(BattleCamera, "BattleCamera");

void offset_cfg::Describe(engine::Fields<offset_cfg>& fields) {
    fields.Add("vectorOffset", &offset_cfg::vectorOffset)
        .Add("rotationOffset", &offset_cfg::rotationOffset)
        .Add("vectorSmooth", &offset_cfg::vectorSmooth)
        .Add("rotationSmooth", &offset_cfg::rotationSmooth);
}

void CamCfg::Describe(engine::Fields<CamCfg>& fields) {
    fields.Add("offset_config", &CamCfg::offset_config)
        .Add("vectorSmooth", &CamCfg::vectorSmooth)
        .Add("rotationSmooth", &CamCfg::rotationSmooth);
}

void BattleCamera::Describe(engine::Fields<BattleCamera>& fields) {
    fields.Add("KelvarDefaultOffset_", &BattleCamera::m_defaultOffset)
        .Add("KelvarEvolutionOffset_", &BattleCamera::m_evolutionOffset)
        .Add("PlayerTargetOffset", &BattleCamera::m_playerTargetOffset);
}

// The target must not be null unless isEvolution is set, as it is searched for a CamCfg. That
// component's values replace the default offsets; an evolution ignores it.
void BattleCamera::CameraLook(engine::Handle<engine::Transform> target, bool isEvolution, bool immediate) {
    m_target = target;
    const auto own = isEvolution ? nullptr : target->GetComponent<CamCfg>();
    if (own) {
        m_offset = {own->offset_config, {}, own->vectorSmooth, own->rotationSmooth};
        m_anchorOffset = {};
    } else {
        m_offset = isEvolution ? m_evolutionOffset : m_defaultOffset;
        m_anchorOffset = m_playerTargetOffset;
    }
    // OnLateUpdate divides by this. With 0.01 a frame of 0.01 seconds already makes the whole
    // turn.
    if (m_offset.rotationSmooth == 0) m_offset.rotationSmooth = kInstantRotationSmooth;
    if (immediate) ImmediateCamera();
}

void BattleCamera::ImmediateCamera() {
    const auto module = CameraModule::Current();
    if (!module || !m_target) return;
    const Pose pose = TargetPose();
    module->SetPos(pose.position);
    module->SetRot(pose.rotation);
    // Otherwise the next SmoothDamp would carry on with the speed from before the jump.
    m_velocity = {};
    module->OnLateUpdate();
}

void BattleCamera::OnLateUpdate() {
    const auto module = CameraModule::Current();
    if (!module || !m_target) return;
    const Pose pose = TargetPose();
    const float seconds = engine::Time::Delta();
    module->SetPos(Vector3::SmoothDamp(module->Pos(), pose.position, m_velocity, m_offset.vectorSmooth,
                                       engine::kInfinity, seconds));
    module->SetRot(Quaternion::Lerp(module->Rot(), pose.rotation, seconds / m_offset.rotationSmooth));
}

BattleCamera::Pose BattleCamera::TargetPose() const {
    const Quaternion frame = Quaternion::Euler(m_target->LocalEulerAngles() + m_offset.rotationOffset);
    const Vector3 anchor = m_target->Position() + m_target->TransformVector(m_anchorOffset);
    // Points from the camera to the anchor. With an unturned frame and an offset of (0, -2, 5) the
    // camera stands 2 above and 5 behind the anchor.
    const Vector3 sight = frame * m_offset.vectorOffset;
    return {anchor - sight, Quaternion::LookRotation(sight)};
}

}  // namespace rivod
