#pragma once

#include <memory>
#include <optional>
#include <string>

#include "characters/doll/doll_control.h"
#include "characters/doll/walk_sound.h"
#include "engine/physics/rigid_body.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {

class BubbleInfo;

/// On a doll's node: walks it over the navigation mesh to a target, after a master or by the joystick, plays the walk,
/// keeps its bubbles, and for the own player reports the trigger areas that it meets.
class PlayerMoveController : public engine::Component, public engine::TriggerListener {
public:
    /// Gets the controller, the doll's position and the object that it walks to, if any.
    using MoveAction =
        base::Action<engine::Handle<PlayerMoveController>, engine::Vector3, engine::Handle<engine::SceneObject>>;
    using Area = engine::Handle<engine::Collider>;

    /// Takes the doll and the agent, and sets the agent up. It runs once, at the latest when this starts.
    void Init();
    /// Stops the walk, and lets go of doll, bubbles and timers. With `isDelay` the bubbles stay for a second.
    void Release(bool isDelay);
    /// Runs Init when no doll is known.
    engine::Handle<DollControl> PlayerDoll();

    /// The own player gets a body and a trigger capsule. Set before Init, it also keeps the agent from turning it.
    void SetIsOwePlayer(bool own);
    bool IsOwePlayer() const { return m_bIsOwePlayer; }
    void SetIsOwePet(bool own) { m_bIsOwePet = own; }
    bool IsOwePet() const { return m_bIsOwePet; }
    /// Fits the own player's capsule to the model's box collider.
    void UpdateCapsuleCollider();

    void SetPlayerSpeed(float speed, float acceleration);
    /// A joystick step is the speed times the frame time, or else times `distancePerFrame`.
    void SetPlayerMoveInfo(bool useFrameTime, float distancePerFrame);
    /// Ignored without an active agent.
    void SetStopDistance(float distance);
    float MoveSpeed() const { return m_MoveSpeed; }
    float MoveAcceleration() const { return m_MoveAcceleration; }
    float StoppingDistance() const { return m_stoppingDistance; }
    float RemainingDistance() const;

    /// True when the doll sets off. With `sample` the target is first put onto the mesh. A target that is in range
    /// already sets `isInStopRange`, and for the own player raises StopMoveFunc at once.
    bool GotoTarget(engine::Vector3 target, bool sample, bool& isInStopRange);
    bool GotoTargetObj(engine::Handle<engine::SceneObject> target, bool sample, bool& isInStopRange);
    void SetTagetObj(engine::Handle<engine::SceneObject> target) { m_objMoveTarget = target; }
    engine::Handle<engine::SceneObject> MoveTargetObj() const { return m_objMoveTarget; }
    /// Moves at once, and faces that way.
    void SetTargetDirection(engine::Vector3 displacement);
    /// Makes the place where it is the destination.
    void StopMove();
    /// Drops the path at once, when ClickAndStopImmediately is set.
    void StopWalk();

    void StartWalkAni();
    void StopWalkAni();
    bool IsWalkingAniPlay() const { return m_bIsWalkingAniPlay; }

    /// Of the model and both bubbles.
    void SetShowState(bool show);
    // Of these two, only the call that makes the bubble decides how it is placed. A `viewLength` of 0 shows it always.
    void SetPlayerName(const std::string& name, bool atHeadMark = false, float viewLength = 0, float viewBound = 0.1f);
    /// A `hideTime` of 0 leaves the word until it is replaced.
    void SetPlayerHeadWord(const std::string& word, float hideTime, bool faceCamera, bool isNpc, float viewLength = 0,
                           float viewBound = 0.1f);
    engine::Handle<BubbleInfo> BubblePlayerName() const { return m_BubblePlayerName; }
    engine::Handle<BubbleInfo> BubbleHeadWord() const { return m_BubbleHeadWord; }

    int PlayerID = 0;
    bool CanClick = true;
    bool ClickAndStopImmediately = false;

    /// What a pet follows.
    engine::Handle<engine::Transform> PetTarget;
    /// The own pet, whose model is no area.
    engine::Handle<PlayerMoveController> PetMoveCtrl;
    /// The own player is steered by the joystick; a pet follows in a straight line.
    bool IsJoyStickMode = false;
    /// The joystick is ignored while a walk to a target runs.
    bool IsCanJoyStickUntilAutoGoto = true;
    /// The joystick is ignored.
    bool IsJoyStickStop = false;
    /// Half the width, in degrees, of the cone in front of an event area.
    float ForwardHalfAngle = 60;

    MoveAction StartMoveFunc;
    MoveAction StopMoveFunc;
    base::Action<Area> EnterAreaFunc;
    base::Action<Area> ExitAreaFunc;
    /// For areas under "EventRootNode": once for each change of whether the player stands in front of one.
    base::Action<Area, bool> StayAreaFunc;

private:
    void OnStart() override { Init(); }
    void OnUpdate() override;
    void OnDisable() override { StopWalkAni(); }
    void OnDestroy() override;
    void OnTriggerEnter(Area other) override;
    void OnTriggerStay(Area other) override;
    void OnTriggerExit(Area other) override;

    bool HasActiveAgent() const;
    engine::Handle<HostActorCtrl> Actor() const;
    void SetUpAgent();
    void KeepAgentSettings();
    float StepLength() const;
    bool StepJoystick();
    bool FollowMaster();
    void UpdateWalkState();
    void Report(const MoveAction& action);
    bool IsOwnModelPart(Area area);
    engine::Handle<BubbleInfo> AddBubble(float viewLength, float viewBound);
    void CarryListener();

    engine::Handle<DollControl> m_PlayerDoll;
    engine::Handle<engine::NavAgent> m_PlayerNavAgent;
    engine::Handle<engine::SceneObject> m_objMoveTarget;
    engine::Handle<BubbleInfo> m_BubblePlayerName;
    engine::Handle<BubbleInfo> m_BubbleHeadWord;
    GameBase::TimerMgr m_TimeMgr;
    std::shared_ptr<GameBase::Timer> m_TimerHeadWord;
    WalkSound m_walkSound;

    float m_MoveSpeed = 3.5f;
    float m_MoveAcceleration = 8;
    float m_stoppingDistance = 3;
    float m_MoveDisPerFrame = 0.018f;
    bool m_MoveIsUseTimeDelta = false;

    bool m_isInit = false;
    bool m_bIsOwePlayer = false;
    bool m_bIsOwePet = false;
    bool m_bIsWalkingAniPlay = false;
    bool m_isAutoWalking = false;
    bool m_isJoystickRunning = false;
    /// The side that StayAreaFunc heard of last.
    std::optional<bool> m_reportedInFront;
};

}  // namespace rivod
