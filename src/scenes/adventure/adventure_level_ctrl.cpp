// The level's life, touches and transitions. The player and the pet are in adventure_player.cpp, the event nodes in
// adventure_nodes.cpp.
#include "scenes/adventure/adventure_level_ctrl.h"

#include "engine/core/core.h"
#include "scenes/shadows/shadow_projector.h"
#include "scenes/transitions/switch_screen.h"
#include "ui/root/ui_manager.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(AdventureLevelCtrl, "AdventureLevelCtrl");

// The camera offset and angles are members inherited from AdventureCamera; they are registered
// here because the level is the component that carries them.
void AdventureLevelCtrl::Describe(Fields<AdventureLevelCtrl>& fields) {
    using Level = AdventureLevelCtrl;
    fields.Add("sceneObj", &Level::SceneObj)
        .Add("playerRoot", &Level::PlayerRoot)
        .Add("eventRoot", &Level::EventRoot)
        .Add("cameraPosOffset", &Level::m_CameraPosOffset)
        .Add("cameraRot", &Level::m_CameraRot)
        .Add("playerMoveSpeed", &Level::PlayerMoveSpeed)
        .Add("playerMoveAcceleration", &Level::PlayerMoveAcceleration)
        .Add("playerMoveAniSpeed", &Level::PlayerMoveAniSpeed)
        .Add("moveIsUseTimeDelta", &Level::MoveIsUseTimeDelta)
        .Add("moveDisPerFrame", &Level::MoveDisPerFrame)
        .Add("offsetOfDesAndMaster", &Level::OffsetOfDesAndMaster)
        .Add("npcForwardHalfAngle", &Level::NpcForwardHalfAngle)
        .Add("isCanJoyStickUntilAutoGoto", &Level::IsCanJoyStickUntilAutoGoto)
        .Add("petMoveSpeed", &Level::PetMoveSpeed)
        .Add("petMoveIsUseTimeDelta", &Level::PetMoveIsUseTimeDelta)
        .Add("petMoveDisPerFrame", &Level::PetMoveDisPerFrame)
        .Add("isPetUseJoystickMode", &Level::IsPetUseJoystickMode)
        .Add("offsetOfPetAndMaster", &Level::OffsetOfPetAndMaster)
        .Add("nodeMoveSpeed", &Level::NodeMoveSpeed)
        .Add("nodeMoveAcceleration", &Level::NodeMoveAcceleration);
}

void AdventureLevelCtrl::OnEnable() {
    m_TapRecognizer.Start(kSceneTapMaxDuration, kSceneTapMaxMovement).gestureRecognizedEvent +=
        Bind(this, &AdventureLevelCtrl::OnTap);
    m_PanRecognizer.Start();
    // Both lambdas read the members when the drag calls them, so a callback or a CanClick value
    // set after enabling still takes effect.
    m_drag.Start([this](Vector2 start) { m_PanLeftCallback(start); }, [this] { return CanClick; });
}

// Due delayed calls run first and may create or release the player, so the walker is tested only
// after them. The camera comes last, so it follows the position the player has after this frame's
// doll update.
void AdventureLevelCtrl::OnUpdate() {
    m_TimeMgr.OnUpdate(Time::Delta());
    SceneDollBase::OnUpdate();
    if (m_OwnPlayerMoveCtrl) FollowPlayer(m_OwnPlayerMoveCtrl->GetTransform()->Position());
}

void AdventureLevelCtrl::OnDisable() {
    if (!Runtime::Current().IsQuitting()) ResetAll();
}

// The camera must be created first, since LevelCameras lists what exists at that moment. Clearing
// the transition's list keeps a second call from adding the same cameras twice. The UI camera goes
// in ahead of the level's own.
void AdventureLevelCtrl::InitLevel() {
    CreatePlayerCamera();
    const auto transition = UI_SwitchScreen_Update::Instance();
    transition->ClearCamera();
    transition->AddCamera(GetUICamera());
    for (const Handle<Camera> camera : LevelCameras()) transition->AddCamera(camera);
}

void AdventureLevelCtrl::ResetAll() {
    const auto release = [](Walker walker) {
        if (walker) walker->Release(false);
    };
    // The member is emptied before Release runs, so code reached from the release already finds no
    // player. The same holds for the pet.
    release(std::exchange(m_OwnPlayerMoveCtrl, {}));
    release(std::exchange(m_OwnPetMoveCtrl, {}));
    ShadowProjector::RemoveAllShadowCasterList();
    // Walkers are released while their dolls still exist; ClearAllModeDoll removes the dolls
    // afterwards.
    for (const auto& [nodePos, node] : m_MonsterMoveCtrlDic) release(node);
    m_MonsterMoveCtrlDic.Clear();
    ClearAllModeDoll();
    // Pending delayed calls are dropped without being run.
    m_TimeMgr.Clear();

    m_TapRecognizer.Stop();
    m_PanRecognizer.Stop();
    m_drag.Stop();
}

void AdventureLevelCtrl::DelayCallLuaFunction(float delay, base::Action<> callback) {
    // The wait advances with the frame time that OnUpdate passes to m_TimeMgr. An empty callback
    // is not queued.
    if (callback) m_TimeMgr.Wait(delay, std::move(callback));
}

Handle<Camera> AdventureLevelCtrl::GetUICamera() const {
    return UIManager::UICamera();
}

void AdventureLevelCtrl::SetSwitchScreenParam(int depth, int height) {
    UI_SwitchScreen_Update::Instance()->SetSwitchScreenParam(depth, height);
}

void AdventureLevelCtrl::DoSwitchScreen(float startDelay, float endDelay, bool autoCloseBlackBG, base::Action<> onEnd) {
    UI_SwitchScreen_Update::Instance()->DoCaptureAndPlay(startDelay, endDelay, autoCloseBlackBG, std::move(onEnd));
}

void AdventureLevelCtrl::SetSwitchScreenBlackBGShow(bool show) {
    UI_SwitchScreen_Update::Instance()->SetBlackBGShow(show);
}

void AdventureLevelCtrl::SetSwitchScreenPrefabName(const std::string& name, const std::string& doorName) {
    // This is set on the class, without asking for the instance that the other transition calls
    // use.
    UI_SwitchScreen_Update::SetPrefabName(name, doorName);
}

void AdventureLevelCtrl::ReleaseSwitchScreen() {
    UI_SwitchScreen_Update::ReleaseAll();
}

// The drag threshold is stored at any time, but the pan distance reaches only a recognizer that is
// running. While the level is disabled that second value is not kept.
void AdventureLevelCtrl::SetPanCheckMoveValue(float pixels, float panCentimetres) {
    m_drag.threshold = pixels;
    if (m_PanRecognizer) m_PanRecognizer->minDistanceToPanCm = panCentimetres;
}

void AdventureLevelCtrl::AddExcludeOnUIModuleList(const std::string& moduleName) {
    // The list belongs to the recognizer class, not to this level's tap recognizer, which only
    // decides whether the name is added.
    if (m_TapRecognizer) TLAbstractGestureRecognizer::AddExcludeUIModuleList(moduleName);
}

void AdventureLevelCtrl::OnTap(TLTapRecognizer& tap) {
    // TakeClick stands first so that it is called for every tap, including those that CanClick or
    // a running drag then rejects.
    if (!TakeClick() || !CanClick || m_drag.IsDragging()) return;
    for (const RayHit& hit : m_rays.CastAll(tap.touchLocation())) {
        // The report of a nearer hit may have destroyed this one.
        if (const ObjectHandle object = hit.Object()) m_TapCallback(object);
    }
}

}  // namespace rivod
