// The commands that show an effect: on a unit, on the field, in the interface, or on its way to the target.

#include "battle/commands/linear_move_timer.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/timeline/effect_command.h"
#include "engine/core/core.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Formation = HostBattleFormation;

/// An effect at a node of a unit's model.
class HostCmtEffectOnNode : public EffectCommand {
public:
    static void Describe(engine::Fields<HostCmtEffectOnNode>& fields) {
        fields.Include<EffectCommand>()
            .Add("EffectTarget", &HostCmtEffectOnNode::m_unit)
            .Add("EffectNode", &HostCmtEffectOnNode::m_node)
            .Add("IsFollow", &HostCmtEffectOnNode::m_follow)
            .Add("IsResetRot", &HostCmtEffectOnNode::m_resetRotation);
    }

    void Play() override {
        EffectCommand::Play();
        HostActorCtrl& unit = Unit(m_unit);
        // The node gives the place, while the heading comes from the unit as a whole and the size
        // from the acting unit, even when the effect is on the target.
        const Handle<Transform> node = unit.GetRoot(m_node)->GetTransform();
        const Vector3 scale = Owner().GetTransform()->LocalScale();
        const Handle<Transform> effect = SpawnEffect(Timeline().IsCanPause);
        if (!effect) return;

        // Raises an effect that stands free by kHiddenDepth if its unit is hidden, as the camera
        // commands do with a hidden unit's place. One that follows goes with the node wherever
        // that is, so it gets no lift.
        const bool lift = !m_follow && !unit.IsShow();
        effect->SetPosition(node->Position() + Vector3::Up() * (lift ? kHiddenDepth : 0));
        effect->SetForward(unit.GetTransform()->Forward());
        effect->SetLocalScale(scale);
        if (!m_follow) return;
        effect->SetParent(node);
        // Replaces the unit's forward, set above, with the node's own axes. It has to come after
        // SetParent, as the rotation is relative to the parent. Without IsFollow the setting has
        // no effect.
        if (m_resetRotation) effect->SetLocalRotation(Quaternion::Identity());
    }

    // May come before an effect exists or after it is gone; then there is nothing to switch.
    void Show(bool show) override {
        if (const auto effect = EffectObject()) effect->SetActive(show);
    }

private:
    /// A hidden effect would never count its release down.
    void OnEffectStopped(SceneObject& effect) override { effect.SetActive(true); }

    CmtTarget m_unit = CmtTarget::SELF;
    RootType m_node = RootType::ROOT;
    bool m_follow = false;
    bool m_resetRotation = false;
};

// Columns and rows are found from a unit's side and its place in the formation, the formation's
// middle from the side alone, and the scene's centre from neither.
enum class EffectPosType {
    SELF_COLUMN,
    SELF_ROW_CENTER,
    SELF_FORMATION_CENTER,
    TARGET_COLUMN,
    TARGET_ROW_CENTER,
    TARGET_FORMATION_CENTER,
    SCENE_CENTER
};

constexpr auto EnumNames(EffectPosType) {
    using enum EffectPosType;
    return engine::Names<EffectPosType>({{"SELF_COLUMN", SELF_COLUMN},
                                         {"SELF_ROW_CENTER", SELF_ROW_CENTER},
                                         {"SELF_FORMATION_CENTER", SELF_FORMATION_CENTER},
                                         {"TARGET_COLUMN", TARGET_COLUMN},
                                         {"TARGET_ROW_CENTER", TARGET_ROW_CENTER},
                                         {"TARGET_FORMATION_CENTER", TARGET_FORMATION_CENTER},
                                         {"SCENE_CENTER", SCENE_CENTER}});
}

/// An effect at a point of the formation.
class HostCmtEffectOnPos : public EffectCommand {
public:
    static void Describe(engine::Fields<HostCmtEffectOnPos>& fields) {
        fields.Include<EffectCommand>()
            .Add("PosType", &HostCmtEffectOnPos::m_place)
            .Add("IsScale", &HostCmtEffectOnPos::m_scaled);
    }

    void Play() override {
        EffectCommand::Play();
        const Vector3 point = Point();
        const Handle<Transform> owner = Owner().GetTransform();
        const Handle<Transform> effect = SpawnEffect(false);
        if (!effect) return;
        effect->SetPosition(point);
        // Faces the way the acting unit does, also on the target's side.
        effect->SetForward(owner->Forward());
        // Without scaling the size is set to one outright, whatever scale the effect came with.
        effect->SetLocalScale(m_scaled ? owner->LocalScale() : Vector3::One());
    }

private:
    Vector3 Point() const {
        using enum EffectPosType;
        switch (m_place) {
            case SELF_COLUMN: return Formation::GetColumnFrontPos(Owner().ForceID, Owner().FormationID);
            case SELF_ROW_CENTER: return Formation::GetRowCenter(Owner().ForceID, Owner().FormationID);
            case SELF_FORMATION_CENTER: return Formation::GetFormationCenterPos(Owner().ForceID);
            case TARGET_COLUMN: return Formation::GetColumnFrontPos(Target().ForceID, Target().FormationID);
            case TARGET_ROW_CENTER: return Formation::GetRowCenter(Target().ForceID, Target().FormationID);
            case TARGET_FORMATION_CENTER: return Formation::GetFormationCenterPos(Target().ForceID);
            case SCENE_CENTER: return Formation::SceneCenter();
        }
        // Reached only by a value outside the enum. The switch has no default, so a compiler can
        // warn when a new place is missing from it.
        return {};
    }

    EffectPosType m_place = EffectPosType::TARGET_FORMATION_CENTER;
    bool m_scaled = true;
};

/// An effect in the battle's interface layer. It keeps its size in the world, so a unit is 100 of the canvas.
class HostCmtUIEffect : public EffectCommand {
public:
    void Play() override {
        EffectCommand::Play();
        const auto layer = SceneObject::Find("UICanvas/GUIRoot/UI_Battle_Effects_Panel/Node_EffectsParent");
        // The base class has already been started here, so without the layer the command still
        // runs its course but shows nothing.
        if (!layer) {
            return base::LogError(
                "[HostCmtUIEffect]no UI node:UICanvas//GUIRoot//UI_Battle_Effects_Panel//Node_EffectsParent");
        }
        const Handle<Transform> effect = SpawnEffect(false);
        if (!effect) return;
        // Must be read before the next line changes the parent; OnEffectStopped puts the effect
        // back under it.
        m_home = effect->Parent();
        effect->SetParent(layer->GetTransform());
        // Relative to the new parent, so the effect sits at the layer node's own origin, not at a
        // place on the field.
        effect->SetLocalPosition({});
    }

    // The caller's flag is dropped: an interface effect ends as a forced stop in each case.
    void Stop(bool) override { EffectCommand::Stop(true); }

private:
    void OnEffectStopped(SceneObject& effect) override {
        effect.GetTransform()->SetParent(m_home);
        effect.GetTransform()->SetLocalPosition({});
    }

    Handle<Transform> m_home;
};

// The FLY modes move the effect over the duration. The POINT modes place it once, stretch it to
// the end point and start no timer.
enum class TrackMode {
    FLY_TO_TARGET,
    FLY_TO_TARGET_ROW_CENTER,
    FLY_TO_TARGET_FORMATION_CENTER,
    POINT_TO_POINT,
    POINT_TO_TARGET_FORMATION_CENTER
};

constexpr auto EnumNames(TrackMode) {
    using enum TrackMode;
    return engine::Names<TrackMode>({{"FLY_TO_TARGET", FLY_TO_TARGET},
                                     {"FLY_TO_TARGET_ROW_CENTER", FLY_TO_TARGET_ROW_CENTER},
                                     {"FLY_TO_TARGET_FORMATION_CENTER", FLY_TO_TARGET_FORMATION_CENTER},
                                     {"POINT_TO_POINT", POINT_TO_POINT},
                                     {"POINT_TO_TARGET_FORMATION_CENTER", POINT_TO_TARGET_FORMATION_CENTER}});
}

/// A projectile that flies from the acting unit for as long as the window lasts, or a beam that spans the distance.
class HostCmtTrack : public EffectCommand {
public:
    static void Describe(engine::Fields<HostCmtTrack>& fields) {
        fields.Include<EffectCommand>()
            .Add("Mode", &HostCmtTrack::m_mode)
            .Add("SelfNode", &HostCmtTrack::m_selfNode)
            .Add("TargetNode", &HostCmtTrack::m_targetNode)
            .Add("Acceleration", &HostCmtTrack::m_acceleration);
    }

    void Play() override {
        EffectCommand::Play();
        const Vector3 start = Owner().GetRoot(m_selfNode)->GetTransform()->Position();
        const Handle<SceneObject> aim = Target().GetRoot(m_targetNode);
        const Vector3 aimPoint = aim->GetTransform()->Position();
        // For the modes that aim at the target itself this is the node's position; the others use
        // the middle of a row or of the side.
        const Vector3 end = EndPoint(aimPoint);
        const Handle<Transform> effect = SpawnEffect(false);
        if (!effect) return;

        effect->SetPosition(start);
        effect->SetLocalScale(Owner().GetTransform()->LocalScale());
        // OnEffectStopped switches the meshes off, so an effect object used again would stay
        // unseen without this.
        ShowMeshes(*effect->Object(), true);
        if (m_mode == TrackMode::POINT_TO_POINT || m_mode == TrackMode::POINT_TO_TARGET_FORMATION_CENTER) {
            effect->LookAt(end);
            // LookAt has turned z towards the end point, so stretching z alone makes the beam
            // reach it. At a distance of 15 the z scale is 15 / 10 = 1.5; x and y keep the acting
            // unit's scale.
            effect->SetLocalScale(effect->LocalScale().WithZ(Vector3::Distance(start, end) / kBeamLength));
            return;
        }

        effect->LookAt(aimPoint);
        // The setting called Acceleration serves as the exponent of the flight, not as a change of
        // speed per second.
        LinearMoveTimer::Flight flight{.seconds = Duration(), .object = effect->Object(), .exponent = m_acceleration};
        if (m_mode == TrackMode::FLY_TO_TARGET) {
            // Hands over the node's object itself; the other modes hand over a point worked out at
            // Play.
            flight.target = aim;
        } else {
            flight.offset = end;
        }
        m_flights.AddTimer(std::make_shared<LinearMoveTimer>(0, Duration(), flight));
    }

private:
    /// Of a beam's mesh, along z.
    static constexpr float kBeamLength = 10;

    /// A flight outlives the command's stop, but not the run.
    void OnUpdate() override {
        // The timers advance only by the time given to them here, so skipping the call freezes
        // each flight where it is.
        if (!IsPause()) m_flights.OnUpdate(engine::Time::Delta());
    }
    // A flight left in the list would go on moving its effect once updates start again.
    void OnDisable() override { m_flights.Clear(); }

    void OnEffectStopped(SceneObject& effect) override {
        ShowMeshes(effect, false);
        // A trail keeps its past points. Uncleared, it would draw a streak from the old end to the
        // next start when the effect is moved there.
        for (const auto trail : effect.GetComponentsInChildren<engine::TrailRenderer>()) trail->Clear();
    }

    Vector3 EndPoint(Vector3 aimPoint) const {
        switch (m_mode) {
            case TrackMode::FLY_TO_TARGET_ROW_CENTER:
                return Formation::GetRowCenter(Target().ForceID, Target().FormationID);
            case TrackMode::FLY_TO_TARGET_FORMATION_CENTER:
            case TrackMode::POINT_TO_TARGET_FORMATION_CENTER: return Formation::GetFormationCenterPos(Target().ForceID);
            // FLY_TO_TARGET and POINT_TO_POINT. Play uses the result for the beam; the flight goes
            // by the node's object instead.
            default: return aimPoint;
        }
    }

    // Switches the renderers and not the objects, so whatever else the effect has, such as its
    // trails, stays active.
    static void ShowMeshes(const SceneObject& effect, bool show) {
        for (const auto mesh : effect.GetComponentsInChildren<engine::MeshRenderer>()) mesh->SetEnabled(show);
    }

    TrackMode m_mode = TrackMode::FLY_TO_TARGET;
    RootType m_selfNode = RootType::ROOT;
    RootType m_targetNode = RootType::ROOT;
    float m_acceleration = 0;

    // A list and not one timer, because a flight from an earlier Play may still be under way when
    // the next one starts.
    GameBase::TimerMgr m_flights;
};

}  // namespace

RIVOD_COMPONENT(HostCmtEffectOnNode, "HostCmtEffectOnNode");
RIVOD_COMPONENT(HostCmtEffectOnPos, "HostCmtEffectOnPos");
RIVOD_COMPONENT(HostCmtUIEffect, "HostCmtUIEffect");
RIVOD_COMPONENT(HostCmtTrack, "HostCmtTrack");

}  // namespace rivod
