/*
 * Moves a doll by one of three means: a joystick step, a pet's step after its master, or the
 * agent's own walk to a destination. Init takes the doll and the agent. OnUpdate then ticks the
 * timers, gives the joystick the first turn, writes the kept speeds into the agent, and lets
 * UpdateWalkState turn the remaining distance into walk animation and callbacks. A step that has
 * moved the doll itself ends the frame's work early. Trigger events take a separate path and are
 * passed on for the own player only.
 */
#include "characters/doll/player_move_controller.h"

#include "characters/actor/host_actor_ctrl.h"
#include "characters/bubble/bubble_info.h"
#include "characters/doll/body_capsule.h"
#include "engine/core/core.h"
#include "engine/navigation/nav_agent.h"
#include "framework/audio/audio_manager.h"
#include "framework/helpers/util.h"
#include "ui/joystick/virtual_axis.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Navigation;
using engine::Vector3;

constexpr float kAgentHeight = 1.65f;
constexpr float kAgentRadius = 0.01f;
// Also the mark by which KeepAgentSettings tells an agent that has been through SetUpAgent.
constexpr float kAngularSpeed = 1000;
/// How far from the mesh a target is still put onto it.
constexpr float kSampleRadius = 10;
/// A target this little beyond the stopping distance is not worth a walk.
constexpr float kStopRangeMargin = 0.5f;
// Compared with the squared length, so an input shorter than 0.1 counts as rest: (0.05, 0, 0.05)
// gives 0.005 and is ignored, while (0.1, 0, 0.1) gives 0.02 and is taken.
constexpr float kJoystickDeadZoneSquared = 0.01f;
constexpr float kNpcWordDrop = 1;

// Looks at the direct parent only; an area without a parent, or deeper in the tree, is no event
// area.
bool IsEventArea(const engine::Collider& area) {
    const Handle<engine::Transform> parent = area.GetTransform()->Parent();
    return parent && parent->Name() == "EventRootNode";
}

}  // namespace

RIVOD_COMPONENT(PlayerMoveController, "PlayerMoveController");

// The flag is set before any work, so later calls change nothing. The doll has to be found before
// UpdateCapsuleCollider, which reaches the model through it.
void PlayerMoveController::Init() {
    if (std::exchange(m_isInit, true)) return;
    m_PlayerDoll = GetComponentInChildren<DollControl>(true);
    m_PlayerNavAgent = GetComponent<engine::NavAgent>();
    if (HasActiveAgent()) {
        SetUpAgent();
        SetPlayerSpeed(m_MoveSpeed, m_MoveAcceleration);
    }
    if (m_PlayerNavAgent && m_bIsOwePlayer) m_PlayerNavAgent->updateRotation = false;
    UpdateCapsuleCollider();
}

// StopWalkAni comes first because it reaches the actor through m_PlayerDoll. The timers go before
// the bubbles, since a pending one would destroy the head word. m_isInit stays set, so PlayerDoll
// gives an empty handle from here on.
void PlayerMoveController::Release(bool isDelay) {
    StopWalkAni();
    m_TimeMgr.Clear();
    m_TimerHeadWord.reset();
    m_PlayerDoll = {};
    for (const auto bubble : {std::exchange(m_BubblePlayerName, {}), std::exchange(m_BubbleHeadWord, {})}) {
        if (bubble) bubble->Release3DUI(isDelay);
    }
}

void PlayerMoveController::OnDestroy() {
    // Stops the timeline without force; the StopWalkAni within Release then finds none left to
    // stop.
    m_walkSound.Release();
    Release(false);
}

Handle<DollControl> PlayerMoveController::PlayerDoll() {
    Init();
    return m_PlayerDoll;
}

Handle<HostActorCtrl> PlayerMoveController::Actor() const {
    return m_PlayerDoll ? m_PlayerDoll->ActorCtrl() : nullptr;
}

// Overwrites ClickAndStopImmediately with the same value. Passing false leaves in place the body
// and capsule that an earlier call added.
void PlayerMoveController::SetIsOwePlayer(bool own) {
    m_bIsOwePlayer = ClickAndStopImmediately = own;
    if (!own) return;
    Object()->GetOrAddComponent<engine::RigidBody>();
    FitBodyCapsule(*Object())->SetTrigger(true);
}

// Leaves the capsule as it is when the actor, the capsule or the model's box is missing, so a call
// made before the actor exists has no effect.
void PlayerMoveController::UpdateCapsuleCollider() {
    if (!m_bIsOwePlayer || !Actor()) return;
    const auto capsule = GetComponent<engine::CapsuleCollider>();
    const auto box = Actor()->GetComponentInChildren<engine::BoxCollider>(true);
    if (!capsule || !box) return;
    capsule->SetHeight(box->Size().y);
    capsule->SetCenter(box->Center());
}

bool PlayerMoveController::HasActiveAgent() const {
    return m_PlayerNavAgent && m_PlayerNavAgent->IsActiveAndEnabled();
}

void PlayerMoveController::SetUpAgent() {
    engine::NavAgent& agent = *m_PlayerNavAgent;
    agent.height = kAgentHeight;
    agent.radius = kAgentRadius;
    agent.angularSpeed = kAngularSpeed;
    agent.avoidance = engine::Avoidance::Low;
}

// Writes the members over the agent's own values, so a speed set directly on the agent does not
// last. A different angular speed shows that SetUpAgent has not reached this agent, as when it was
// inactive during Init.
void PlayerMoveController::KeepAgentSettings() {
    engine::NavAgent& agent = *m_PlayerNavAgent;
    agent.stoppingDistance = m_stoppingDistance;
    agent.speed = m_MoveSpeed;
    agent.acceleration = m_MoveAcceleration;
    if (agent.angularSpeed != kAngularSpeed) SetUpAgent();
}

void PlayerMoveController::SetPlayerSpeed(float speed, float acceleration) {
    m_MoveSpeed = speed;
    m_MoveAcceleration = acceleration;
    if (!HasActiveAgent()) return;
    m_PlayerNavAgent->speed = speed;
    m_PlayerNavAgent->acceleration = acceleration;
}

void PlayerMoveController::SetPlayerMoveInfo(bool useFrameTime, float distancePerFrame) {
    m_MoveIsUseTimeDelta = useFrameTime;
    m_MoveDisPerFrame = distancePerFrame;
}

void PlayerMoveController::SetStopDistance(float distance) {
    if (HasActiveAgent()) m_PlayerNavAgent->stoppingDistance = m_stoppingDistance = distance;
}

float PlayerMoveController::RemainingDistance() const {
    return m_PlayerNavAgent ? m_PlayerNavAgent->RemainingDistance() : 0;
}

// A false result has two meanings, told apart by isInStopRange: close enough already, or no walk
// possible. The distance is taken on the ground plane, so height does not count. With a stopping
// distance of 3 the limit is 3.5: a target 3.4 away is in range, one 3.6 away needs a walk.
bool PlayerMoveController::GotoTarget(Vector3 target, bool sample, bool& isInStopRange) {
    isInStopRange = false;
    if (!HasActiveAgent()) return false;
    // When no mesh point is found within the radius, the raw target is kept and SetDestination
    // decides.
    if (sample) target = Navigation::SamplePosition(target, kSampleRadius).value_or(target);

    const Vector3 way = target - GetTransform()->Position();
    if (way.XZ().Length() < m_PlayerNavAgent->stoppingDistance + kStopRangeMargin) {
        if (m_bIsOwePlayer) Report(StopMoveFunc);
        isInStopRange = true;
        return false;
    }
    if (!m_PlayerNavAgent->SetDestination(target)) return false;
    // A joystick or pet step may have left the agent stopped.
    m_PlayerNavAgent->Resume();
    GetTransform()->SetForward(way.Normalized());
    return true;
}

bool PlayerMoveController::GotoTargetObj(Handle<engine::SceneObject> target, bool sample, bool& isInStopRange) {
    isInStopRange = false;
    if (!HasActiveAgent() || !target) return false;
    // Stored before the walk, because GotoTarget can raise StopMoveFunc at once and Report hands
    // this target on.
    m_objMoveTarget = target;
    return GotoTarget(target->GetTransform()->Position(), sample, isInStopRange);
}

// The length matters as well as the direction: the whole displacement is handed over in one call.
// Zero is refused because it gives no direction to face.
void PlayerMoveController::SetTargetDirection(Vector3 displacement) {
    if (!HasActiveAgent() || displacement == Vector3::Zero()) return;
    m_PlayerNavAgent->Move(displacement);
    GetTransform()->SetForward(displacement);
}

// Reports nothing itself; UpdateWalkState ends the walk once it sees the remaining distance below
// the stopping distance.
void PlayerMoveController::StopMove() {
    if (HasActiveAgent()) m_PlayerNavAgent->SetDestination(GetTransform()->Position());
}

void PlayerMoveController::StopWalk() {
    if (m_PlayerNavAgent && ClickAndStopImmediately) m_PlayerNavAgent->Warp(GetTransform()->Position());
}

void PlayerMoveController::StartWalkAni() {
    const Handle<HostActorCtrl> actor = Actor();
    if (!actor) return;
    actor->PlayAnim(AnimType::WALK);
    if (m_bIsOwePlayer) m_walkSound.Start(actor->Object());
}

void PlayerMoveController::StopWalkAni() {
    if (const Handle<HostActorCtrl> actor = Actor()) actor->PlayAnim(AnimType::NONE);
    m_walkSound.Stop();
}

// The timers tick even without an actor, so a head word still runs out. The agent check must stay
// ahead of KeepAgentSettings, FollowMaster and UpdateWalkState, which use the agent unchecked.
void PlayerMoveController::OnUpdate() {
    m_TimeMgr.OnUpdate(engine::Time::Delta());
    if (!Actor()) return;
    if (m_bIsOwePlayer && IsJoyStickMode && StepJoystick()) return;
    if (!HasActiveAgent()) return;
    KeepAgentSettings();
    if (PetTarget && FollowMaster()) return;

    if (m_bIsOwePlayer) CarryListener();
    if (m_PlayerDoll->Object() != Object()) {
        m_PlayerDoll->GetTransform()->SetLocalRotation(GetTransform()->LocalRotation());
    }
    UpdateWalkState();
}

void PlayerMoveController::CarryListener() {
    AudioManager::SetCameraModuleMode(false);
    AudioManager::SetAudioListenerPos(GetTransform()->Position());
}

// With the default values a step is 3.5 * 0.018 = 0.063 units in every frame, whatever the frame
// rate. By frame time it is 3.5 * 0.02 = 0.07 at 50 frames a second.
float PlayerMoveController::StepLength() const {
    return m_MoveSpeed * (m_MoveIsUseTimeDelta ? engine::Time::Delta() : m_MoveDisPerFrame);
}

/// True when the joystick has moved the player.
bool PlayerMoveController::StepJoystick() {
    const Vector3 input{VirtualAxis::Read(VirtualAxis::kHorizontal), 0, VirtualAxis::Read(VirtualAxis::kVertical)};
    const bool locked = IsJoyStickStop || (IsCanJoyStickUntilAutoGoto && m_isAutoWalking);
    if (locked || !(input.SqrLength() > kJoystickDeadZoneSquared)) {
        // The first idle or locked frame after a joystick run wakes the agent and makes the
        // present place its destination. The false result lets OnUpdate go on to UpdateWalkState,
        // which can then end the walk.
        if (std::exchange(m_isJoystickRunning, false) && HasActiveAgent()) {
            m_PlayerNavAgent->Resume();
            StopMove();
        }
        return false;
    }

    m_objMoveTarget = {};
    // Only the first frame of a run stops the agent, starts the walk and sends the event; the flag
    // holds until the branch above clears it.
    if (!std::exchange(m_isJoystickRunning, true)) {
        if (HasActiveAgent()) m_PlayerNavAgent->Stop();
        StartWalkAni();
        m_bIsWalkingAniPlay = true;
        HostFramework::Util::CallMethod("EventManager", "OnGlobalEvent", "OnJoystickModeBegin");
    }
    SetTargetDirection(input * StepLength());
    return true;
}

/// True when it has moved the pet itself, and not left that to the agent.
bool PlayerMoveController::FollowMaster() {
    const Vector3 master = PetTarget->Position();
    // Here the agent follows by its own path, and false lets UpdateWalkState animate it. If the
    // master's place is refused as a destination, the pet jumps to a mesh point near the master,
    // or stays where it is when there is none.
    if (!IsJoyStickMode) {
        if (m_PlayerNavAgent->SetDestination(master)) return false;
        if (const auto nearby = Navigation::SamplePosition(master, kSampleRadius)) m_PlayerNavAgent->Warp(*nearby);
        return false;
    }
    const Vector3 way = master - m_PlayerDoll->GetTransform()->Position();
    // With a stopping distance of 3, a master 2 away leaves the pet standing, and one 5 away draws
    // a single step of StepLength.
    if (way.Length() <= m_PlayerNavAgent->stoppingDistance) return false;
    SetTargetDirection(way.Normalized() * StepLength());
    m_PlayerNavAgent->Stop();
    StartWalkAni();
    m_bIsWalkingAniPlay = true;
    return true;
}

// The comparison is strict: at a stopping distance of 3, a remaining 2.9 ends the walk and exactly
// 3 keeps it going. The flags keep a change from being reported in each frame, but when another
// animation takes over in mid-walk, the walk and StartMoveFunc are started anew.
void PlayerMoveController::UpdateWalkState() {
    if (m_PlayerNavAgent->RemainingDistance() < m_PlayerNavAgent->stoppingDistance) {
        if (!m_bIsWalkingAniPlay && !m_walkSound.IsPlaying()) return;
        m_bIsWalkingAniPlay = m_isAutoWalking = false;
        StopWalkAni();
        Report(StopMoveFunc);
    } else if (!m_bIsWalkingAniPlay || !Actor()->IsPlayingAnim(AnimType::WALK)) {
        m_bIsWalkingAniPlay = m_isAutoWalking = true;
        StartWalkAni();
        Report(StartMoveFunc);
    }
}

void PlayerMoveController::Report(const MoveAction& action) {
    action(this, (m_PlayerDoll ? m_PlayerDoll->GetTransform() : GetTransform())->Position(), m_objMoveTarget);
}

bool PlayerMoveController::IsOwnModelPart(Area area) {
    const Handle<engine::Transform> parent = area->GetTransform()->Parent();
    const auto isModelOf = [&](Handle<DollControl> doll) { return doll && doll->ModelObj() == parent->Object(); };
    // The test of the parent must stay in front, since the lambda dereferences it.
    return parent && (isModelOf(m_PlayerDoll) || (PetMoveCtrl && isModelOf(PetMoveCtrl->PlayerDoll())));
}

void PlayerMoveController::OnTriggerEnter(Area other) {
    if (m_bIsOwePlayer && !IsOwnModelPart(other)) EnterAreaFunc(other);
}

void PlayerMoveController::OnTriggerStay(Area other) {
    if (!m_bIsOwePlayer || !StayAreaFunc || !IsEventArea(*other)) return;
    const engine::Transform& area = *other->GetTransform();
    // For an area at the origin that faces +z, with the default 60 degrees, a player at (1, 0, 1)
    // is 45 degrees off and in front; at (2, 0, 1) it is about 63 degrees off and not.
    const bool inFront =
        Vector3::Angle(area.Forward(), GetTransform()->Position() - area.Position()) <= ForwardHalfAngle;
    // An empty optional differs from true and false alike, so the first stay after a reset is
    // reported even when the player is not in front.
    if (std::exchange(m_reportedInFront, inFront) != inFront) StayAreaFunc(other, inFront);
}

void PlayerMoveController::OnTriggerExit(Area other) {
    if (!m_bIsOwePlayer || IsOwnModelPart(other)) return;
    if (IsEventArea(*other)) m_reportedInFront.reset();
    ExitAreaFunc(other);
}

// Without a model it returns before the bubbles, which then keep their state.
void PlayerMoveController::SetShowState(bool show) {
    if (!PlayerDoll() || !m_PlayerDoll->ModelObj()) return;
    m_PlayerDoll->SetModelActive(show);
    for (const auto bubble : {m_BubblePlayerName, m_BubbleHeadWord}) {
        if (bubble) bubble->Set3DUIShowState(show);
    }
}

Handle<BubbleInfo> PlayerMoveController::AddBubble(float viewLength, float viewBound) {
    const auto bubble = Object()->AddComponent<BubbleInfo>();
    if (const Handle<DollControl> doll = PlayerDoll()) {
        // A scale of 1.5 and an HPOffsetY of 200 give 1.5 * 200 / 100 = 3.
        bubble->UIOffset.y = GetTransform()->LocalScale().y * static_cast<float>(doll->HPOffsetY) / 100;
    }
    bubble->CheckCameraCanViewLength = viewLength;
    bubble->CheckCameraCanViewBound = viewBound;
    return bubble;
}

void PlayerMoveController::SetPlayerName(const std::string& name, bool atHeadMark, float viewLength, float viewBound) {
    if (!m_BubblePlayerName) {
        m_BubblePlayerName = AddBubble(viewLength, viewBound);
        m_BubblePlayerName->EBubbleType = BubbbleTypeEnum::BUBBLE_PLAYERNAME;
        m_BubblePlayerName->RotateSameCamera = true;
        m_BubblePlayerName->SetTransToHeadMarkPos(atHeadMark);
    }
    m_BubblePlayerName->SetText(name, {});
}

void PlayerMoveController::SetPlayerHeadWord(const std::string& word, float hideTime, bool faceCamera, bool isNpc,
                                             float viewLength, float viewBound) {
    if (!m_BubbleHeadWord) {
        m_BubbleHeadWord = AddBubble(viewLength, viewBound);
        m_BubbleHeadWord->EBubbleType = BubbbleTypeEnum::BUBBLE_WORD;
        m_BubbleHeadWord->RotateSameCamera = faceCamera;
        m_BubbleHeadWord->SetTransToHeadMarkPos(true);
        if (isNpc && m_PlayerDoll) m_BubbleHeadWord->UIOffset.y -= kNpcWordDrop;
    }
    m_BubbleHeadWord->SetText(word, {});
    if (!(hideTime > 0)) return;
    // The older countdown would cut the new word short: a 5 second word replaced after 3 seconds
    // would take its successor away 2 seconds later.
    m_TimeMgr.Clear(m_TimerHeadWord);
    m_TimerHeadWord = m_TimeMgr.Wait(hideTime, [this] { engine::DestroyImmediate(m_BubbleHeadWord); });
}

}  // namespace rivod
