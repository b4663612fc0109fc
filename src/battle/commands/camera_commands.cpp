// The commands that move the main camera or its rig. Most switch the follow camera off while they have it.

#include "battle/commands/phases.h"
#include "battle/stage/battle_camera.h"
#include "battle/stage/host_battle_engine.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/timeline/host_cmt_base.h"
#include "characters/camera/camera_module.h"
#include "engine/animation/animation.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Quaternion;
using engine::Vector3;

/// What a camera command goes to. Only a camera animation knows the last.
enum class CameraPlace { SELF, TARGET, SELF_CENTER, TARGET_CENTER, SELF_NO_ROTATE };

// Names come from this list alone, so a new place needs a row here as well as in the enum.
constexpr auto EnumNames(CameraPlace) {
    using enum CameraPlace;
    return engine::Names<CameraPlace>({{"SELF", SELF},
                                       {"TARGET", TARGET},
                                       {"SELF_CENTER", SELF_CENTER},
                                       {"TARGET_CENTER", TARGET_CENTER},
                                       {"SELF_NO_ROTATE", SELF_NO_ROTATE}});
}

// Two things drive the camera besides these commands: the camera module and the BattleCamera
// component on the camera itself. A camera animation switches both off while its clip plays; the
// excursions switch off the component alone and write their poses through the module.
class CameraCommand : public ClockedCommand {
public:
    static void Describe(engine::Fields<CameraCommand>& fields) {
        fields.Include<HostCmtBase>()
            .Add("FirstTime", &CameraCommand::m_firstTime)
            .Add("ThirdTime", &CameraCommand::m_thirdTime);
    }

protected:
    static CameraModule& Module() { return base::Require(CameraModule::Current()); }
    static engine::Transform& CameraNode() { return *Module().GetCamera()->GetTransform(); }

    // Logs and no more, so the callers carry on without a rig. Excursions call it too: the tag in
    // the message does not tell which command ran.
    static void CheckRig() {
        if (!CameraNode().Parent()) base::LogError("[HostCmtCameraAnim]no camera parent node");
    }

    // Does nothing if there is no camera or it has no BattleCamera, so callers need no check of
    // their own.
    static void SetFollowing(bool on) {
        const auto camera = Module().GetCamera();
        if (const auto follower = camera ? camera->GetComponent<BattleCamera>() : nullptr) follower->SetEnabled(on);
    }

    // The default covers SELF and SELF_NO_ROTATE, which differ in the rig's heading but not in its
    // place. A hidden unit gives its position as it is; raising it is left to the caller.
    Vector3 PointOf(CameraPlace place) const {
        switch (place) {
            case CameraPlace::TARGET: return Target().GetTransform()->Position();
            case CameraPlace::SELF_CENTER: return HostBattleFormation::GetFormationCenterPos(Owner().ForceID);
            case CameraPlace::TARGET_CENTER: return HostBattleFormation::GetFormationCenterPos(Target().ForceID);
            default: return Owner().GetTransform()->Position();
        }
    }

    // In a camera animation, the time the rig waits before it sets off. The excursions pass it to
    // MoveWeight or TurnWeight.
    float m_firstTime = 0;
    // Counted back from the end: with a duration of 3 and 0.5 here, the rig's travel is over at
    // 2.5.
    float m_thirdTime = 0;
};

/// Plays a clip on the camera, under a rig that stands at a unit or a side, has the unit's size, and is mirrored for
/// the enemy. One such command has the camera at a time: the next takes it over.
class HostCmtCameraAnim : public CameraCommand {
public:
    static void Describe(engine::Fields<HostCmtCameraAnim>& fields) {
        fields.Include<CameraCommand>()
            .Add("StartPos", &HostCmtCameraAnim::m_place)
            .Add("m_kAnimClip", &HostCmtCameraAnim::m_clip)
            .Add("MirrorCamera", &HostCmtCameraAnim::m_mirror);
    }

    // The animation component sits on the shared camera, so all commands of this type work with
    // the same one. Without a camera the handle stays empty and Play does nothing.
    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        CameraCommand::Init(timeline);
        const auto camera = Module().GetCamera();
        m_animation = camera ? camera->Object()->GetOrAddComponent<engine::Animation>() : nullptr;
    }

    void Play() override {
        // Leaves before the base class or the module hears of it, so a skipped animation changes
        // nothing on the camera.
        if (!m_animation || !m_clip || Timeline().CameraMode() == CameraAnimMode::SKIP) return;
        CameraCommand::Play();
        CheckRig();
        const float mirror = IsMirrored() ? -1 : 1;
        const float size = Owner().GetTransform()->LocalScale().x;
        const std::optional<Quaternion> heading = Heading(mirror);
        PlanTravel();

        CameraModule& module = Module();
        // This has to come before the lines below. If another command has the camera, its GiveBack
        // switches the module and the follow camera on, puts the old pose back and removes the
        // clip of the same name. Done later, that would undo this command's own setup.
        module.StartCameraAnim(InstanceId(), engine::Bind(this, &HostCmtCameraAnim::GiveBack));
        m_hasCamera = true;
        module.Enable = false;
        SetFollowing(false);
        // Taken after the takeover, so it holds the pose that the previous command gave back and
        // not one from the middle of its clip.
        m_saved = {module.ParentPos(), module.ParentRot(), module.Pos()};

        // The unit's x scale stands for its whole size. For a size of 1.2 the rig gets (1.2, 1.2,
        // 1.2), or (-1.2, 1.2, 1.2) when mirrored.
        module.SetParentScale(Vector3{mirror, 1, 1} * size);
        module.SetParentPos(m_travelStart);
        if (heading) module.SetParentRot(*heading);
        m_animation->AddClip(m_clip, kClipName);
        m_animation->Play(kClipName);
    }

    // The pose is not put back here but in GiveBack, which the module calls. The id tells the
    // module whose animation is to end.
    void Stop(bool force) override {
        CameraCommand::Stop(force);
        Module().StopCameraAnim(InstanceId());
    }

private:
    static constexpr const char* kClipName = "CameraAnim";
    /// Clips are made for a unit that faces the rig's +x.
    static constexpr float kClipYaw = -90;

    struct SavedPose {
        Vector3 rigPosition;
        Quaternion rigRotation;
        Vector3 position;
    };

    // The rig waits at its start until m_firstTime, then goes in a straight line. With a duration
    // of 3 and 0.5 for both times it travels from 0.5 to 2.5 and is halfway at 1.5. The strict
    // comparisons also keep InverseLerp from getting two equal ends: if the two times fill the
    // duration, no moment passes the test and the rig stays put.
    void Advance(float time) override {
        const float travelEnd = Duration() - m_thirdTime;
        if (m_hasCamera && m_place == CameraPlace::SELF && m_firstTime < time && time < travelEnd) {
            const float progress = engine::InverseLerp(m_firstTime, travelEnd, time);
            Module().SetParentPos(Vector3::Lerp(m_travelStart, m_travelEnd, progress));
        }
    }

    void OnPauseChanged(bool pause) override {
        if (!m_animation) return;
        if (const auto state = m_animation->State(kClipName)) {
            // The clip name is the same for all commands on this camera, so the state found may
            // belong to another one. Its speed is changed only by the command that has the camera.
            if (m_hasCamera) state->speed = pause ? 0 : 1;
        } else if (pause) {
            // With no clip on the camera, a pause hands it to the module and the follow camera.
            // Resuming does not take that back.
            Module().Enable = true;
            SetFollowing(true);
        }
    }

    // Mirroring is for the default play mode alone; in other modes an enemy's clip plays as it was
    // made.
    bool IsMirrored() const {
        return m_mirror && Timeline().PlayMode() == PlayTimeLineMode::DEFAULT_MODE &&
               Owner().ForceID != HostBattleEngine::PlayerForce();
    }

    /// Nothing where the rig keeps its rotation.
    std::optional<Quaternion> Heading(float mirror) const {
        // For the middle of a side there is no single unit to face.
        if (m_place == CameraPlace::SELF_CENTER || m_place == CameraPlace::TARGET_CENTER) return std::nullopt;
        const engine::Transform& unit = *(m_place == CameraPlace::TARGET ? Target() : Owner()).GetTransform();
        // Mirroring flips the rig's x scale and this yaw together. Plain, -90 brings the rig's +x
        // onto the unit's forward; mirrored, +x becomes -x and +90 brings that onto the same
        // forward. Changing one sign without the other would turn the clip back to front.
        const Quaternion heading = unit.Rotation() * Quaternion::Euler(0, mirror * kClipYaw, 0);
        // SELF turns further, from the unit's forward to the line towards the target.
        // SELF_NO_ROTATE and TARGET keep the unit's own heading.
        return m_place == CameraPlace::SELF ? heading * Quaternion::FromTo(unit.Forward(), ToTarget()) : heading;
    }

    /// The rig travels by as much as the target stands beyond the usual distance.
    void PlanTravel() {
        // Start and end are the same for all places but SELF, so the rig has no way to go there.
        m_travelStart = m_travelEnd = PointOf(m_place);
        if (m_place != CameraPlace::SELF) return;
        // Matches the raise in ToTarget, so that the start and the direction of travel belong to
        // the same raised place.
        if (!Owner().IsShow()) m_travelStart.y += kHiddenDepth;
        const Vector3 way = ToTarget();
        // If the usual distance were 5, a target 8 away would move the rig 3 forward, and one 4
        // away would leave it where it is. Without the lower bound of 0 the rig would back off
        // from a near target.
        m_travelEnd =
            m_travelStart + way.Normalized() * std::max(way.Length() - HostBattleFormation::DefaultDis(), 0.f);
    }

    /// Between the units' places: one that is hidden counts as standing on its own.
    Vector3 ToTarget() const {
        const auto placeOf = [](const HostActorCtrl& unit) {
            return unit.GetTransform()->Position() + Vector3::Up() * (unit.IsShow() ? 0 : kHiddenDepth);
        };
        return placeOf(Target()) - placeOf(Owner());
    }

    /// The camera module calls it, at this command's stop or when another takes over.
    void GiveBack() {
        // Cleared first, so that Advance stops moving the rig and a pause no longer touches the
        // clip's speed.
        m_hasCamera = false;
        CameraModule& module = Module();
        // Comes before the test below, so the module runs again even if the animation is gone.
        module.Enable = true;
        if (!m_animation) return;
        m_animation->RemoveClip(kClipName);
        // The scale is not part of the saved pose; the rig goes back to one whatever it had
        // before.
        module.SetParentScale(Vector3::One());
        SetFollowing(true);
        module.SetParentPos(m_saved.rigPosition);
        module.SetParentRot(m_saved.rigRotation);
        // The position is stored relative to the rig, which must be back first.
        module.OnLateUpdate();
        module.SetPos(m_saved.position);
    }

    CameraPlace m_place = CameraPlace::SELF;
    std::shared_ptr<engine::AnimationClip> m_clip;
    bool m_mirror = true;

    Handle<engine::Animation> m_animation;
    bool m_hasCamera = false;
    SavedPose m_saved;
    Vector3 m_travelStart;
    Vector3 m_travelEnd;
};

/// Takes the camera somewhere and puts it back. The follow camera runs during a pause.
class CameraExcursion : public CameraCommand {
public:
    // Plan has to run before the first Move, which reads what it saved. The module stays enabled,
    // unlike during a camera animation.
    void Play() final {
        CameraCommand::Play();
        CheckRig();
        Plan();
        m_away = true;
        SetFollowing(false);
    }

    void Stop(bool force) final {
        CameraCommand::Stop(force);
        // A second stop, or one without a Play, ends here. Otherwise Restore would write an old or
        // unset pose over the current one.
        if (!std::exchange(m_away, false)) return;
        Restore();
        SetFollowing(true);
    }

private:
    /// Saves the pose and works out the goal.
    virtual void Plan() = 0;
    virtual void Move(float time) = 0;
    virtual void Restore() = 0;

    void Advance(float time) final {
        if (m_away) Move(time);
    }

    void OnPauseChanged(bool pause) final {
        // While the command is not away it leaves the follow camera alone, as another command may
        // have switched it off. After a pause, moves start from the saved origin and not from the
        // current pose, so nothing the follow camera did adds up.
        if (m_away) SetFollowing(pause);
    }

    bool m_away = false;
};

/// An excursion along a straight line.
class CameraSlide : public CameraExcursion {
protected:
    Vector3 m_origin;
    Vector3 m_goal;

private:
    // Move and Restore both write through this, so a subclass must set m_origin and m_goal in the
    // same space that its Place writes: the rig's position for one, the camera's for the other.
    virtual void Place(Vector3 position) = 0;

    void Move(float time) final {
        // Tests whether there is a weight, not its value: a weight of 0 still places the camera at
        // the origin, and no weight leaves it untouched.
        if (const auto weight = MoveWeight(time, Duration(), m_firstTime, m_thirdTime)) {
            Place(Vector3::Lerp(m_origin, m_goal, *weight));
        }
    }

    void Restore() final { Place(m_origin); }
};

/// Slides the rig to a unit or to the middle of a side.
class HostCmtCameraFocus : public CameraSlide {
public:
    static void Describe(engine::Fields<HostCmtCameraFocus>& fields) {
        fields.Include<CameraCommand>().Add("TargetPos", &HostCmtCameraFocus::m_place);
    }

private:
    void Plan() override {
        m_origin = Module().ParentPos();
        // Fixed at Play, so a unit that moves afterwards is not followed.
        m_goal = PointOf(m_place);
    }

    void Place(Vector3 position) override { Module().SetParentPos(position); }

    CameraPlace m_place = CameraPlace::SELF;
};

/// Pushes the camera towards the space between the two units.
class HostCmtCameraNearFar : public CameraSlide {
public:
    static void Describe(engine::Fields<HostCmtCameraNearFar>& fields) {
        fields.Include<CameraCommand>()
            .Add("OffsetY", &HostCmtCameraNearFar::m_offsetY)
            .Add("Distance", &HostCmtCameraNearFar::m_distance);
    }

private:
    void Plan() override {
        const Vector3 middle = (PointOf(CameraPlace::SELF) + PointOf(CameraPlace::TARGET)) / 2;
        // Only the sideways part of the middle is used; height and depth come from the settings.
        // If the middle lies 2 to the camera's right, with an offset of 0.5 and a distance of 3,
        // the step is (2, 0.5, 3): the camera ends level with the middle from side to side, 0.5
        // higher and 3 further in.
        const Vector3 step{CameraNode().InverseTransformPoint(middle).x, m_offsetY, m_distance};
        m_origin = Module().Pos();
        m_goal = m_origin + Module().Rot() * step;
    }

    void Place(Vector3 position) override { Module().SetPos(position); }

    float m_offsetY = 0;
    float m_distance = 0;
};

enum class CameraRotateType { ROTATE_TO, ROTATE_BY, ROTATE_TO_TARGET };

constexpr auto EnumNames(CameraRotateType) {
    using enum CameraRotateType;
    return engine::Names<CameraRotateType>(
        {{"ROTATE_TO", ROTATE_TO}, {"ROTATE_BY", ROTATE_BY}, {"ROTATE_TO_TARGET", ROTATE_TO_TARGET}});
}

enum class RotationAxisType { Camera, Self, Target };

constexpr auto EnumNames(RotationAxisType) {
    using enum RotationAxisType;
    return engine::Names<RotationAxisType>({{"Camera", Camera}, {"Self", Self}, {"Target", Target}});
}

/// Turns the camera where it stands, or swings it round a node of a unit.
class HostCmtCameraRotate : public CameraExcursion {
public:
    static void Describe(engine::Fields<HostCmtCameraRotate>& fields) {
        fields.Include<CameraCommand>()
            .Add("RotateType", &HostCmtCameraRotate::m_type)
            .Add("Rotate", &HostCmtCameraRotate::m_angles)
            .Add("RotationAxis", &HostCmtCameraRotate::m_axis)
            .Add("EffectNode", &HostCmtCameraRotate::m_node);
    }

private:
    void Plan() override {
        m_originPosition = Module().Pos();
        m_originRotation = Module().Rot();
        // EndRotation builds on m_originRotation, which must be set by now.
        m_goal = EndRotation();
        if (m_axis == RotationAxisType::Camera) return;
        m_center = (m_axis == RotationAxisType::Self ? Owner() : Target()).GetRoot(m_node)->GetTransform();
        m_radius = Vector3::Distance(m_originPosition, m_center->Position());
    }

    Quaternion EndRotation() const {
        if (m_type == CameraRotateType::ROTATE_TO) return Quaternion::Euler(m_angles);
        // The added turn stands on the left, so it goes round the axes of the space the rotation
        // is kept in, not the camera's own. A camera tilted down by 30 and turned by (0, 90, 0)
        // keeps its tilt.
        if (m_type == CameraRotateType::ROTATE_BY) return Quaternion::Euler(m_angles) * m_originRotation;
        const Vector3 sight = PointOf(CameraPlace::TARGET) - CameraNode().Position();
        const float yaw = Quaternion::FromTo(CameraNode().Forward(), sight).EulerAngles().y;
        // Takes the yaw alone, so the camera swings towards the target but keeps its pitch and
        // roll.
        return Quaternion::Euler(0, yaw, 0) * m_originRotation;
    }

    void Move(float time) override {
        const Quaternion rotation =
            Quaternion::Lerp(m_originRotation, m_goal, TurnWeight(time, Duration(), m_firstTime, m_thirdTime));
        if (m_axis == RotationAxisType::Camera) return Module().SetRot(rotation);
        const Vector3 sight = rotation * Vector3::Forward();
        // Stands the camera behind the node along its line of sight. With the node at (0, 1, 0), a
        // radius of 5 and a sight of (0, 0, 1) it goes to (0, 1, -5). The node's position is read
        // at each move, so the swing goes along with a unit that moves.
        Module().SetPos(m_center->Position() - sight * m_radius);
        Module().SetRot(Quaternion::LookRotation(sight));
    }

    void Restore() override {
        Module().SetPos(m_originPosition);
        Module().SetRot(m_originRotation);
    }

    CameraRotateType m_type = CameraRotateType::ROTATE_TO;
    Vector3 m_angles;
    RotationAxisType m_axis = RotationAxisType::Camera;
    RootType m_node = RootType::ROOT;

    Vector3 m_originPosition;
    Quaternion m_originRotation;
    Quaternion m_goal;
    // Set only when the axis is a unit; Move returns before using it when the axis is the camera.
    Handle<engine::Transform> m_center;
    float m_radius = 0;
};

/// Has the follow camera look at the acting unit, and afterwards at the ranged-attack node.
class HostCmtCameraFollow : public HostCmtBase {
public:
    void Play() override {
        HostCmtBase::Play();
        HostBattleEngine::CameraLookAtActor(&Owner(), false);
    }

    void Stop(bool force) override {
        HostCmtBase::Stop(force);
        // Done at each stop, forced or not, so the follow camera does not stay on the unit.
        HostBattleEngine::CameraLookAtPos(kRangeAttackNode);
    }

private:
    static constexpr int kRangeAttackNode = 3;

    void OnPauseChanged(bool pause) override {
        // Asks for the same look again on resuming; the start of a pause changes nothing here.
        if (!pause) HostBattleEngine::CameraLookAtActor(&Owner(), false);
    }
};

}  // namespace

RIVOD_COMPONENT(HostCmtCameraAnim, "HostCmtCameraAnim");
RIVOD_COMPONENT(HostCmtCameraFocus, "HostCmtCameraFocus");
RIVOD_COMPONENT(HostCmtCameraNearFar, "HostCmtCameraNearFar");
RIVOD_COMPONENT(HostCmtCameraRotate, "HostCmtCameraRotate");
RIVOD_COMPONENT(HostCmtCameraFollow, "HostCmtCameraFollow");

}  // namespace rivod
