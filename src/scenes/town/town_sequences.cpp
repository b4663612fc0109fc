/*
 * Plays the sequences in which the own player enters the town, leaves home and goes home again. An
 * entry raises a camera request, WatchCameraAnimation waits for the animator to reach a wanted
 * state, and EndCameraAnimation then either goes on to leaving home or calls the stored action.
 * Progress is kept as flags in m_sequences, so the two Watch methods have to be called repeatedly
 * while a sequence runs.
 */
#include "characters/camera/head_look_camera.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "scenes/town/town_scene_control.h"

namespace rivod {
namespace {

using namespace engine;
using Town = GameTownSceneControl;

// The camera animator's parameter and states.
constexpr std::string_view kIsPlay = "IsPlay";
constexpr std::string_view kFirstEntryState = "Camera_02";
constexpr std::string_view kLeaveHomeState = "Camera_03";

constexpr float kPetFollowDelay = 1;

}  // namespace

void Town::EnterTownWithNoAni() {
    SetPetFollowing(m_OwnPlayerID, true);
    if (!m_SceneCamera) return;
    m_SceneCamera->ChangeCameraImmediately = true;
    m_SceneCamera->CameraAniState(true, false);
    m_SceneCamera->CameraAniState(false, true);
    CanClick = true;
    if (m_CameraMoveAnimator) m_CameraMoveAnimator->SetGraph(m_RuntimeAnimatorController);
    m_door.Open();
}

void Town::EnterTownWithFirstEnterTownAni(base::Action<> onComplete) {
    // Held through both camera animations, and called when the one of leaving home ends.
    m_sequences.onEntered = std::move(onComplete);
    if (!FindFollowCamera()) return;
    StartCameraAnimation();
    ShowOwnPlayer(false);
    CanClick = false;
}

void Town::EnterTownWithLeaveHomeAni(base::Action<> onComplete) {
    m_sequences.onEntered = std::move(onComplete);
    FindFollowCamera();
    TryPlayLeaveHome();
}

// This only raises the request. The end can't be timed here, because the length is read from the
// state once the animator has entered it.
void Town::StartCameraAnimation() {
    CameraAniState(true);
    if (!m_CameraMoveAnimator) return;
    m_CameraMoveAnimator->SetEnabled(true);
    m_CameraMoveAnimator->SetBool(kIsPlay, true);
    m_sequences.isCameraRequested = true;
}

void Town::TryPlayLeaveHome() {
    if (!m_OwnPlayerMoveCtrl) return;
    CanClick = false;
    m_door.Open();
    SetCanUseJoyStick(false);
    // The obstacle is put back by WalkOutOfHome, together with the joystick, once the walk has had
    // its time.
    SetHomeDoorObstacleState(false);
    if (m_CameraMoveAnimator) m_CameraMoveAnimator->SetGraph(m_RuntimeAnimatorController);
    StartCameraAnimation();
    SetDelayTimeCallback(OwnPlayerLeaveHomeDoorOpenTime, [this] { WalkOutOfHome(); });
}

void Town::WalkOutOfHome() {
    ShowOwnPlayer(true);
    m_sequences.isLeavingHome = true;
    WalkOwnPlayer(SceneObjEnum::Other_Born0, 180, SceneObjEnum::PF_Born);
    CanClick = true;
    SetDelayTimeCallback(OwnPlayerLeaveHomeAniTime, [this] {
        if (m_CameraMoveAnimator) m_CameraMoveAnimator->SetEnabled(false);
        SetCanUseJoyStick(true);
        SetHomeDoorObstacleState(true);
    });
}

void Town::TryPlayGoHome(float seconds, base::Action<> onComplete) {
    if (!m_OwnPlayerMoveCtrl) return;
    CanClick = false;
    ShowOwnPlayer(true);
    m_sequences.isGoingHome = true;
    WalkOwnPlayer(SceneObjEnum::PF_Born, 0, SceneObjEnum::Other_Born0);
    m_door.Open();
    SetDelayTimeCallback(seconds, [this, onComplete = std::move(onComplete)] {
        m_door.Close();
        ShowOwnPlayer(false);
        m_sequences.isGoingHome = false;
        onComplete();
    });
    m_OwnPlayerMoveCtrl->SetStopDistance(0);

    SetPetFollowing(m_OwnPlayerID, false);
    if (const auto pet = AgentOf(m_PetMoveCtrlDic.Get(m_OwnPlayerID)); pet && Player(m_OwnPlayerID)) {
        pet->SetDestination(m_anchors.PositionOf(SceneObjEnum::Other_BornPet));
    }
}

// Leaving home goes from Other_Born0 to PF_Born at yaw 180, and going home takes the same two
// anchors the other way round at yaw 0.
void Town::WalkOwnPlayer(SceneObjEnum from, float yaw, SceneObjEnum to) {
    if (const auto doll = OwnPlayerDC()) doll->SetBornPos(m_anchors.PositionOf(from), yaw);
    OwnPlayerGoto(m_anchors.PositionOf(to));
}

void Town::SetHomeDoorObstacleState(bool active) {
    if (m_DoorObstacle) m_DoorObstacle->SetActive(active);
}

void Town::WatchCameraAnimation() {
    if (!m_CameraMoveAnimator || !m_sequences.isCameraRequested) return;
    const AnimatorStateInfo state = m_CameraMoveAnimator->CurrentState();
    const bool isFirstEntry = state.IsName(kFirstEntryState);
    // Until one of the two states is current the request stays up, and the next call looks again.
    // Lowering it below lets one request start one timer.
    if (!isFirstEntry && !state.IsName(kLeaveHomeState)) return;
    m_sequences.isCameraRequested = false;
    m_sequences.isCameraPlaying = true;
    SetDelayTimeCallback(state.length, [this, isFirstEntry] { EndCameraAnimation(isFirstEntry); });
}

void Town::EndCameraAnimation(bool wasFirstEntry) {
    m_sequences.isCameraPlaying = false;
    if (m_CameraMoveAnimator) m_CameraMoveAnimator->SetBool(kIsPlay, false);
    if (wasFirstEntry) return TryPlayLeaveHome();
    CameraAniState(false);
    // The field is emptied before the call, so an action that starts another entry can store a new
    // one.
    std::exchange(m_sequences.onEntered, nullptr)();
}

void Town::WatchDoor() {
    if (!m_HomeDoorAnimator || !m_OwnPlayerMoveCtrl) return;
    const Handle<NavAgent> agent = AgentOf(m_OwnPlayerMoveCtrl);
    // Arrival counts once: the flag is lowered here, and the pet follows a second later.
    if (m_sequences.isLeavingHome && agent && agent->RemainingDistance() <= agent->stoppingDistance) {
        m_sequences.isLeavingHome = false;
        SetDelayTimeCallback(kPetFollowDelay, [this] { SetPetFollowing(m_OwnPlayerID, true); });
    }
    m_door.Update(m_kTimerMgr);
}

}  // namespace rivod
