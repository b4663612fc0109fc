/*
 * Moves the camera between the adventure map and a boss, and passes taps on bosses to the script.
 * Focus saves the camera's pose, disables the map control and starts the move; Back starts the
 * return, and OnMoveFinished enables the map control again. m_isMoved tells Back whether there is
 * a move to undo, and m_isBack tells OnMoveFinished which way the camera went.
 */
#include "scenes/adventure/adv_challenge_ctrl.h"

#include "base/format.h"
#include "characters/camera/camera_module.h"
#include "characters/camera/lerp_move_camera.h"
#include "scenes/adventure/adventure_map_ctrl.h"
#include "scenes/common/scene_rays.h"
#include "script/values.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(AdvChallengeCtrl, "AdvChallengeCtrl");

void AdvChallengeCtrl::Describe(Fields<AdvChallengeCtrl>& fields) {
    fields.Add("mapCtrl", &AdvChallengeCtrl::m_kMapCtrl)
        .Add("mapFuncEnter", &AdvChallengeCtrl::m_kMapFuncEnter)
        .Add("bossAnchors", &AdvChallengeCtrl::m_kBossAnchors)
        .Add("camLerp", &AdvChallengeCtrl::m_kCamLerp);
}

void AdvChallengeCtrl::OnCreate() {
    if (m_kCamLerp) m_kCamLerp->OnMoveFinished = Bind(this, &AdvChallengeCtrl::OnMoveFinished);
}

void AdvChallengeCtrl::OnEnable() {
    m_TapRecognizer.Start().gestureRecognizedEvent += Bind(this, &AdvChallengeCtrl::OnTap);
    if (const auto map = SceneObject::Find("Vellmoor")) m_MapCtrl = map->GetComponent<AdventureMapCtrl>();
}

void AdvChallengeCtrl::OnDisable() {
    m_TapRecognizer.Stop();
    // Keeps a flight under way from moving the camera on while this component is disabled.
    if (m_kCamLerp) m_kCamLerp->StopMove();
}

void AdvChallengeCtrl::OnTap(TLTapRecognizer& tap) {
    if (tap.isOnUI || !TapAction) return;
    // The mask admits kBossLayer alone, so an object on another layer can't block the tap.
    if (const auto hit = CastFromMainCamera(tap.touchLocation(), LayerMask::Of(kBossLayer))) {
        TapAction.Call(LuaSelf, hit->Object()->Name());
    }
}

void AdvChallengeCtrl::Focus(int cloneId, bool immediate) {
    const Handle<Transform> anchor = GetTransform()->Find(base::Format("CameraAnchors/boss_{0}", cloneId));
    if (!anchor) return;
    const std::shared_ptr<CameraModule> camera = CameraModule::Current();
    // Read before the camera moves, as Back falls back on this pose.
    m_kRawPos = base::Require(camera).Pos();
    m_kRawRot = camera->Rot();
    m_kMapCtrl->SetEnabled(false);
    // Must be cleared before the move starts, or the arrival at the boss would enable the map
    // control.
    m_isBack = false;
    m_isMoved = true;
    if (immediate) {
        m_kCamLerp->SetTarget(anchor);
    } else {
        m_kCamLerp->MoveTo(anchor);
    }
}

void AdvChallengeCtrl::Back() {
    m_isBack = true;
    if (m_isMoved) {
        Vector3 position = m_kRawPos;
        Quaternion rotation = m_kRawRot;
        if (m_MapCtrl) m_MapCtrl->GetCurrentCamPosAndRot(position, rotation);
        m_kCamLerp->MoveTo(position, rotation);
    } else {
        OnMoveFinished();
    }
    // Taps stay off on both ways. SetEnableCtrl(false) turns them on again, as Reset does right
    // after Back.
    m_kMapCtrl->SetEnableTap(false);
}

void AdvChallengeCtrl::OnMoveFinished() {
    if (m_isBack && m_kMapCtrl) m_kMapCtrl->SetEnabled(true);
}

// The script references go first, so that no later tap calls the script. m_isMoved is cleared last
// because Back still reads it.
void AdvChallengeCtrl::Reset() {
    LuaSelf = nullptr;
    TapAction = nullptr;
    Back();
    SetEnableCtrl(false);
    m_isMoved = false;
}

void AdvChallengeCtrl::SetEnableCtrl(bool enable) {
    if (!m_kMapFuncEnter) return;
    m_kMapFuncEnter->SetActive(!enable);
    m_kMapCtrl->SetEnableTap(!enable);
    m_kBossAnchors->Object()->SetActive(enable);
    // The other direction leaves the map control as it is; disabling it is left to Focus.
    if (!enable) m_kMapCtrl->SetEnabled(true);
}

Handle<Transform> AdvChallengeCtrl::GetBossAnchor(int id) const {
    return m_kBossAnchors->Find(base::Format("boss_{0}", id));
}

}  // namespace rivod
