/*
 * Sets the town up when it is enabled, drives it each frame and empties it on Release. OnEnable
 * collects the anchors, on which the getters, the door obstacle and the zone sounds depend. Each
 * update runs the base scene and then checks the camera animation and the door. Release puts
 * shared settings back, such as the audio listener, the bubbles and the click flag, and leaves the
 * object ready to be filled again. Hiding is remembered in m_GameTownObjShowState, so that it also
 * reaches characters whose models load later.
 */
#include "scenes/town/town_scene_control.h"

#include "characters/bubble/bubble_info.h"
#include "characters/camera/head_look_camera_config.h"
#include "characters/ports.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "framework/audio/audio_manager.h"
#include "framework/pool/pool_ctrl.h"
#include "scenes/common/live_instance.h"
#include "scenes/shadows/shadow_projector.h"
#include "scenes/town/hologram.h"

namespace rivod {

using namespace engine;
using Town = GameTownSceneControl;

RIVOD_COMPONENT(GameTownSceneControl, "GameTownSceneControl");

void Town::Describe(Fields<Town>& fields) {
    fields.Include<HubScene>()
        .Add("ownHeroRoot", &Town::m_OwnHeroRoot)
        .Add("sceneObjsRoot", &Town::m_SceneObjsRoot)
        .Add("hideableRoots", &Town::m_CabHideSceneRoot)
        .Add("cameraMoveAnimator", &Town::m_CameraMoveAnimator)
        .Add("leaveHomeGraph", &Town::m_RuntimeAnimatorController)
        .Add("homeDoorAnimator", &Town::m_HomeDoorAnimator)
        .Add("hologramMat", &Town::m_hologramMat)
        .Add("offsetOfDesAndMaster", &Town::m_OffsetOfDesAndMaster)
        .Add("offsetOfPetAndMaster", &Town::m_OffsetOfPetAndMaster);
}

Handle<Town> Town::GetInst() {
    return LiveInstance<Town>();
}

void Town::OnCreate() {
    LiveInstance<Town>() = this;
}

void Town::OnEnable() {
    // Set again here, so of several towns the one enabled last is the current one.
    LiveInstance<Town>() = this;
    // Must come before the door lookup below, which reads the collected anchors.
    m_anchors.Collect(m_SceneObjsRoot);
    const Handle<Transform> door = m_anchors.Find(SceneObjEnum::Other_Door);
    if (const auto obstacle = door ? door->Find("Town_Door/Door_Obstacle") : nullptr)
        m_DoorObstacle = obstacle->Object();
    // A hidden animator has started afresh, so no earlier request stands.
    m_door = HomeDoor(m_HomeDoorAnimator);
    BubbleInfo::PreLoadPrefab();
    StartGestures();
}

void Town::OnUpdate() {
    HubScene::OnUpdate();
    WatchCameraAnimation();
    WatchDoor();
}

void Town::OnDestroy() {
    HubScene::OnDestroy();
    // On quitting, Release is skipped, so the shared audio and shadow services are not called
    // during shutdown.
    if (!Runtime::Current().IsQuitting()) Release();
}

void Town::Release() {
    m_door.Close();
    ShadowProjector::RemoveAllShadowCasterList();
    // Must precede RemoveAllPlayer, which clears m_OwnPlayerMoveCtrl and would turn this into a
    // no-op.
    ShowOwnPlayer(true);
    RemoveAllPlayer();
    DeleteGroundEffect();
    AudioManager::SetAudioListenerPos({});
    AudioManager::SetCameraModuleMode(true);
    // Reaches the zones through the anchors and is the counterpart of the start in SetUpOwnPlayer.
    for (const auto zone : ZoneSounds()) zone->StopSound();
    RemoveAllNpc();
    CanClick = true;
    CameraAniState(false);
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();

    // The timers that would have ended these are gone, and so is the player who would have left the areas.
    m_sequences = {};
    m_AreaConfigList.clear();
}

bool Town::GetSceneObjPos(SceneObjEnum type, Vector3& position) const {
    // Written even if the result is false. The position is then the origin.
    position = m_anchors.PositionOf(type);
    return static_cast<bool>(m_anchors.Find(type));
}

bool Town::GetSceneObj(SceneObjEnum type, Node& object) const {
    const Handle<Transform> anchor = m_anchors.Find(type);
    object = anchor ? anchor->Object() : nullptr;
    return static_cast<bool>(object);
}

bool Town::GetSceneBubbleInfo(SceneObjEnum type, Handle<BubbleInfo>& bubble) const {
    const Handle<Transform> anchor = m_anchors.Find(type);
    bubble = anchor ? anchor->GetComponent<BubbleInfo>() : nullptr;
    return static_cast<bool>(bubble);
}

void Town::SetCanHideObjShowState(bool show, bool skipSceneObjects, bool canClick) {
    // Stored for OnModelLoaded, which hides models that arrive later.
    m_GameTownObjShowState = show;
    for (const Node part : m_CabHideSceneRoot) {
        // The skip flag spares only these parts. Bubbles and characters follow `show` either way.
        if (part && !skipSceneObjects) part->SetActive(show);
    }
    CanClick = canClick;
    BubbleInfo::SetUICanvas3DObjShow(show);
    SetAllDollShowState(show);
}

void Town::CreateGroundEffect(Vector3 position) {
    constexpr float kNoTimedRelease = 0;
    // Removes the former marker first, so there is at most one, and m_GroundEffect never loses
    // track of an effect that is still showing.
    DeleteGroundEffect();
    if (auto* effects = Port<ActorEffects>::Find()) {
        m_GroundEffect = effects->PlayEffectOnPosition("Ui_Arrow_02", position, kNoTimedRelease);
    }
}

void Town::DeleteGroundEffect() {
    // The member is emptied before the release, so a repeated call finds nothing to do.
    const auto marker = std::exchange(m_GroundEffect, nullptr);
    if (marker && marker->IsInitialized()) marker->Release();
}

void Town::ResetModelShadowCaster() {
    // The list is rebuilt from nothing, so a replaced model does not linger in it. A model that is
    // not loaded yet is left out, and this must be called again once it has arrived.
    ShadowProjector::RemoveAllShadowCasterList();
    const auto cast = [](Walker walker, bool needsShadow) {
        if (const Node model = ModelOf(walker); model && needsShadow) {
            ShadowProjector::AddShadowCasterList(model, true, true);
        }
    };
    cast(m_OwnPlayerMoveCtrl, m_OwnPlayerNeedShadow);
    cast(m_PetMoveCtrlDic.Get(m_OwnPlayerID), m_OwnPetNeedShadow);
}

void Town::AddHologramMaterial(Node statue) const {
    AddMaterialToBody(statue, m_hologramMat);
}

void Town::RemoveHologramMaterial(Node statue) const {
    RemoveMaterialFromBody(statue, "MAT_Town_01");
}

}  // namespace rivod
