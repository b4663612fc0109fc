/*
 * Steers the follow camera by what the own player does. BindCameraToOwnPlayer hooks the player's
 * walk and area events. Starting a walk or crossing a camera area leads to FollowOwnPlayer, while
 * stopping at a target may turn the camera to that target and tells the scripts. m_AreaConfigList
 * is the shared state: its front decides how the player is framed, and an empty list means that no
 * area applies.
 */
#include <algorithm>

#include "characters/camera/head_look_camera.h"
#include "scenes/town/area_effect.h"
#include "scenes/town/town_scene_control.h"

namespace rivod {

using namespace engine;
using Town = GameTownSceneControl;

std::vector<Handle<HeadLookCameraConfigObj>> Town::ZoneSounds() const {
    std::vector<Handle<HeadLookCameraConfigObj>> zones;
    for (const Handle<Transform> anchor : m_anchors.All()) {
        const auto zone = anchor ? anchor->GetComponent<HeadLookCameraConfigObj>() : nullptr;
        // A negative audio id means that the zone has no sound.
        if (zone && zone->m_Config && zone->m_Config->m_AudioID >= 0) zones.push_back(zone);
    }
    return zones;
}

bool Town::FindFollowCamera() {
    m_SceneCamera = GetComponent<HeadLookCamera>();
    return static_cast<bool>(m_SceneCamera);
}

// Needs m_OwnPlayerMoveCtrl to be set, since it is dereferenced here. The callbacks sit on the
// walker, so each newly created own player must be bound again.
void Town::BindCameraToOwnPlayer() {
    FollowOwnPlayer();
    const Handle<Town> town = this;
    PlayerMoveController& player = *m_OwnPlayerMoveCtrl;
    player.StartMoveFunc = [town](Walker, Vector3, Node) { town->OnOwnPlayerStart(); };
    player.StopMoveFunc = [town](Walker, Vector3, Node target) { town->OnOwnPlayerStop(target); };
    player.EnterAreaFunc = [town](Handle<Collider> area) { town->OnAreaCrossed(area, true); };
    player.ExitAreaFunc = [town](Handle<Collider> area) { town->OnAreaCrossed(area, false); };
}

void Town::FollowOwnPlayer() {
    if (!m_SceneCamera || !m_OwnPlayerMoveCtrl) return;
    // The list is sorted by level, so the front is the highest area that the player stands in.
    const bool inArea = !m_AreaConfigList.empty();
    m_SceneCamera->SetTarget(m_OwnPlayerMoveCtrl->GetTransform(), inArea ? m_AreaConfigList.front() : nullptr, inArea);
}

void Town::ResetCameraTarget() {
    if (Player(m_OwnPlayerID) && m_AreaConfigList.empty()) FollowOwnPlayer();
}

void Town::SetSceneObjHeadLookCameraTarget(SceneObjEnum type, bool frames) {
    const Handle<Transform> anchor = m_anchors.Find(type);
    if (const auto place = anchor ? anchor->GetComponent<HeadLookCameraConfigObj>() : nullptr) {
        place->m_IsSetConfigToTarget = frames;
    }
}

float Town::GetHeadLookCameraYawAngle() const {
    return m_SceneCamera && m_SceneCamera->NowConfig() ? m_SceneCamera->NowConfig()->m_YawAngle : 0;
}

void Town::CameraAniState(bool on) {
    if (m_SceneCamera) m_SceneCamera->CameraAniState(on, false);
}

bool Town::IsSequenceRunning() const {
    // isCameraRequested does not count: until the animation plays, walking still moves the camera.
    return m_sequences.isLeavingHome || m_sequences.isGoingHome || m_sequences.isCameraPlaying;
}

void Town::OnOwnPlayerStart() {
    if (!IsSequenceRunning()) FollowOwnPlayer();
}

void Town::OnOwnPlayerStop(Node target) {
    DeleteGroundEffect();
    // The marker is gone by now in any case, but during a sequence, or after a stop without a
    // target, neither the camera nor the scripts hear of the stop.
    if (IsSequenceRunning() || !target) return;
    const auto place = target->GetComponent<HeadLookCameraConfigObj>();
    if (place && place->m_IsSetConfigToTarget && m_SceneCamera) {
        m_SceneCamera->SetTarget(target->GetTransform(), place->m_Config, false);
    }
    // Raised for every target that gets this far, whether or not the camera turned to it.
    m_script.Raise(m_script.stopMove, target);
}

void Town::OnAreaCrossed(Handle<Collider> area, bool entered) {
    if (!area) return;
    if (const auto place = area->GetComponent<HeadLookCameraConfigObj>()) {
        // Leaves the whole method, so a collider whose camera settings are of another type starts
        // no area effects either.
        if (place->Config().m_HeadLookCameraType != HeadLookCameraType::Area) return;
        // Erasing first keeps each area in the list once, even if it is entered twice without an
        // exit in between.
        std::erase(m_AreaConfigList, place->m_Config);
        if (entered) m_AreaConfigList.push_back(place->m_Config);
        // Highest level first. With levels 3 and 1 in the list, entering another area of level 3
        // gives 3, 3, 1, and the stable sort leaves the earlier one in front, so the camera does
        // not switch between equals.
        std::ranges::stable_sort(m_AreaConfigList, std::greater(), &HeadLookCameraConfig::m_Level);
        FollowOwnPlayer();
    }

    const auto effects = area->GetComponent<AreaEffectConfigObj>();
    if (!effects) return;
    for (const AreaEffectConfig& effect : effects->Configs()) {
        // The effect is captured by value, because the callback runs after the loop's reference
        // has gone.
        SetDelayTimeCallback(entered ? effect.m_StartDelayTime : effect.m_StopDelayTime,
                             [effect, entered] { entered ? effect.StartEffect() : effect.StopEffect(); });
    }
}

}  // namespace rivod
