#pragma once

#include "engine/core/transform.h"

namespace rivod {

/// How the battle camera stands to what it looks at.
struct offset_cfg {
    static void Describe(engine::Fields<offset_cfg>& fields);

    /// From the camera to the anchor, in the target's turned frame.
    engine::Vector3 vectorOffset;
    /// Added to the target's local Euler angles.
    engine::Vector3 rotationOffset;
    /// Seconds.
    float vectorSmooth = 0;
    /// Each frame turns by its time divided by this.
    float rotationSmooth = 0;
};

/// On a model or a look-at node that wants the battle camera somewhere else than its default record says.
class CamCfg : public engine::Component {
public:
    static void Describe(engine::Fields<CamCfg>& fields);

    engine::Vector3 offset_config;
    float vectorSmooth = 0.6f;
    float rotationSmooth = 8;
};

/// Eases the camera module's pose towards a target. Disabled, it leaves the pose alone and keeps its target.
class BattleCamera : public engine::Component {
public:
    static void Describe(engine::Fields<BattleCamera>& fields);

    /// The evolution record wins over a CamCfg on the target, and that over the default record.
    void CameraLook(engine::Handle<engine::Transform> target, bool isEvolution, bool immediate);
    void ImmediateCamera();

private:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    void OnLateUpdate() override;
    /// Before the game manager's late update, in which the module writes the camera.
    int UpdateOrder() const override { return -1; }

    Pose TargetPose() const;

    offset_cfg m_defaultOffset;
    offset_cfg m_evolutionOffset;
    engine::Vector3 m_playerTargetOffset;

    engine::Handle<engine::Transform> m_target;
    offset_cfg m_offset;
    engine::Vector3 m_anchorOffset;
    engine::Vector3 m_velocity;
};

}  // namespace rivod
