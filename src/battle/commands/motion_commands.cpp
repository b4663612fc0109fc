// The commands that move and turn the acting unit's model. Their stops settle it, so an empty window places it at once.

#include "battle/commands/phases.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/timeline/host_cmt_base.h"
#include "engine/core/core.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class MotionCommand : public ClockedCommand {
protected:
    Transform& Mover() const { return *Timeline().OwnerActor->GetTransform(); }
    Transform& Goal() const { return *Timeline().TargetActor->GetTransform(); }
};

/// Carries the unit along a straight, eased path.
class PathCommand : public MotionCommand {
public:
    static void Describe(engine::Fields<PathCommand>& fields) {
        fields.Include<HostCmtBase>().Add("Acceleration", &PathCommand::m_exponent);
    }

    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        MotionCommand::Init(timeline);
        m_from = m_to = Mover().Position();
    }

    void Stop(bool force) override {
        MotionCommand::Stop(force);
        Mover().SetPosition(m_to);
    }

protected:
    // Both start as the unit's place at the beginning of the run.
    Vector3 m_from;
    Vector3 m_to;

private:
    void Advance(float time) override {
        const float progress = time >= Duration() ? 1 : time / Duration();
        Mover().SetPosition(Vector3::Lerp(m_from, m_to, m_exponent == 0 ? progress : std::pow(progress, m_exponent)));
    }

    float m_exponent = 0;
};

enum class MovePosType { SELF, TARGET, FORMATION, TARGET_FRONT };

constexpr auto EnumNames(MovePosType) {
    using enum MovePosType;
    return engine::Names<MovePosType>(
        {{"SELF", SELF}, {"TARGET", TARGET}, {"FORMATION", FORMATION}, {"TARGET_FRONT", TARGET_FRONT}});
}

/// To a point near the unit itself, its target or the target's side, as they all stood when the run began.
class HostCmtMove : public PathCommand {
public:
    static void Describe(engine::Fields<HostCmtMove>& fields) {
        fields.Include<PathCommand>().Add("PosType", &HostCmtMove::m_place).Add("OffsetPos", &HostCmtMove::m_offset);
    }

    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        PathCommand::Init(timeline);
        m_to = EndPoint();
    }

private:
    Vector3 EndPoint() const {
        switch (m_place) {
            case MovePosType::SELF: return m_from + Mover().Rotation() * m_offset;
            case MovePosType::TARGET:
                return Goal().Position() + Quaternion::LookRotation(m_from - Goal().Position()) * m_offset;
            case MovePosType::FORMATION: {
                const float side = Owner().ForceID == HostBattleFormation::PlayerForce() ? 1 : -1;
                return HostBattleFormation::GetFormationCenterPos(Target().ForceID) +
                       Vector3::Scale(m_offset, {side, 1, side});
            }
            case MovePosType::TARGET_FRONT: return Goal().Position() + Goal().Rotation() * m_offset;
        }
        return m_from;
    }

    MovePosType m_place = MovePosType::TARGET;
    Vector3 m_offset;
};

/// Back to where the unit stood when the run began.
class HostCmtReturn : public PathCommand {
public:
    void Play() override {
        PathCommand::Play();
        m_from = Mover().Position();
    }
};

/// Spins the unit ever faster, then gives it back the rotation with which the run began.
class HostCmtRotate : public MotionCommand {
public:
    static void Describe(engine::Fields<HostCmtRotate>& fields) {
        fields.Include<HostCmtBase>()
            .Add("RotateSpeed", &HostCmtRotate::m_speed)
            .Add("Acceleration", &HostCmtRotate::m_acceleration);
    }

    void Init(Handle<HostCmtTimeLineCtrl> timeline) override {
        MotionCommand::Init(timeline);
        m_rest = Mover().Rotation();
    }

    void Stop(bool force) override {
        MotionCommand::Stop(force);
        Mover().SetRotation(m_rest);
    }

private:
    void Advance(float time) override {
        const float delta = engine::Time::Delta();
        Mover().Rotate(Vector3::Up(), delta * (m_speed + (time + delta) * m_acceleration));
    }

    /// Degrees a second.
    float m_speed = 180;
    float m_acceleration = 90;

    Quaternion m_rest;
};

/// Turns the unit to its target, holds it there and turns it back.
class HostCmtTurnTo : public MotionCommand {
public:
    static void Describe(engine::Fields<HostCmtTurnTo>& fields) {
        fields.Include<HostCmtBase>()
            .Add("FirstTime", &HostCmtTurnTo::m_firstTime)
            .Add("ThirdTime", &HostCmtTurnTo::m_thirdTime);
    }

    void Play() override {
        MotionCommand::Play();
        m_rest = m_facing = Mover().Rotation();
        m_facing *= Quaternion::FromTo(Mover().Forward(), Goal().Position() - Mover().Position());
    }

    void Stop(bool force) override {
        const bool played = IsPlaying();
        MotionCommand::Stop(force);
        if (played) Mover().SetRotation(m_rest);
    }

private:
    void Advance(float time) override {
        Mover().SetRotation(Quaternion::Lerp(m_rest, m_facing, TurnWeight(time, Duration(), m_firstTime, m_thirdTime)));
    }

    float m_firstTime = 0;
    float m_thirdTime = 0;

    Quaternion m_rest;
    Quaternion m_facing;
};

}  // namespace

RIVOD_COMPONENT(HostCmtMove, "HostCmtMove");
RIVOD_COMPONENT(HostCmtReturn, "HostCmtReturn");
RIVOD_COMPONENT(HostCmtRotate, "HostCmtRotate");
RIVOD_COMPONENT(HostCmtTurnTo, "HostCmtTurnTo");

}  // namespace rivod
