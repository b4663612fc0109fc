/*
 * Turns horizontal drags into a camera ride along a curve, and taps into the names of the objects
 * they hit. A drag changes only the target share of the curve; each update moves a second, lagging
 * share towards it and turns that into a position and rotation. These go to the camera module when
 * there was one at creation, else to the main camera. Taps and pans are heard only while the
 * component is enabled, and tap reports go to the callback and script table given to InitCallback.
 * A small second component just registers one share for scripts to read.
 */
#include "scenes/adventure/adventure_map_ctrl.h"

#include "characters/bubble/bubble_info.h"
#include "characters/camera/camera_module.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "framework/behaviours/bezier_curve.h"
#include "framework/panel/delay_lua_fun.h"
#include "scenes/common/scene_rays.h"

namespace rivod {

using namespace engine;

namespace {

/// For a map that is played without the game's managers.
void EaseMainCamera(Vector3 position, Quaternion rotation) {
    // Each frame covers a part of the remaining way: at 0.02 seconds, 0.02 * 5 is a tenth. This
    // comes on top of the glide along the curve, so the main camera trails it a little.
    constexpr float kSpeed = 5;
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    Transform& pose = *camera->GetTransform();
    pose.SetPosition(Vector3::Lerp(pose.Position(), position, Time::Delta() * kSpeed));
    pose.SetRotation(Quaternion::Lerp(pose.Rotation(), rotation, Time::Delta() * kSpeed));
}

}  // namespace

RIVOD_COMPONENT(AdventureMapCtrl, "AdventureMapCtrl");

void AdventureMapCtrl::Describe(Fields<AdventureMapCtrl>& fields) {
    fields.Add("isCanMoveCamera", &AdventureMapCtrl::IsCanMoveCamera)
        .Add("curvePect", &AdventureMapCtrl::m_CurvePect)
        .Add("curvePectSpeed", &AdventureMapCtrl::m_CurvePectSpeed)
        .Add("cameraLerpSpeed", &AdventureMapCtrl::m_CameraLerpSpeed);
}

void AdventureMapCtrl::OnCreate() {
    BubbleInfo::SetUICanvas3DObjShow(true);
    m_CamModule = CameraModule::Current();
    m_Curve = SceneObject::FindOfType<BezierCurve>();
}

void AdventureMapCtrl::OnEnable() {
    SetEnableTap(true);
    m_PanRecognizer.Start().gestureRecognizedEvent += Bind(this, &AdventureMapCtrl::OnPan);
}

void AdventureMapCtrl::OnDisable() {
    SetEnableTap(false);
    m_PanRecognizer.Stop();
}

void AdventureMapCtrl::InitCallback(TapAction onTap, script::ScriptTableRef self) {
    m_kEventClickMapFunc = std::move(onTap);
    m_LuaScripSelf = std::move(self);
}

void AdventureMapCtrl::SetEnableTap(bool enable) {
    if (!enable) return m_TapRecognizer.Stop();
    // A recognizer that is already running is left alone, so repeated calls do not bind OnTap
    // twice.
    if (m_TapRecognizer || !IsActiveAndEnabled()) return;
    TLTapRecognizer& tap = m_TapRecognizer.Start();
    tap.boundaryFrame = WholeScreenFrame();
    tap.gestureRecognizedEvent += Bind(this, &AdventureMapCtrl::OnTap);
}

void AdventureMapCtrl::SetCurvePect(float share) {
    // The glide would never recover from one that is not finite.
    if (IsFinite(share)) m_CurvePect = share;
}

void AdventureMapCtrl::OnTap(TLTapRecognizer& tap) {
    if (!TakeClick() || tap.isOnUI) return;
    if (const auto hit = CastFromMainCamera(tap.touchLocation(), Physics::kDefaultLayers)) {
        m_kEventClickMapFunc(m_LuaScripSelf, hit->Object()->Name());
    }
}

void AdventureMapCtrl::OnPan(TLPanRecognizer& pan) {
    if (DelayLuaFun::IsInCountDown() || pan.isOnUI) return;
    // Dragging right moves back along the curve. With a speed of 1000, 200 pixels to the right
    // take a share of 0.5 to 0.3, and the clamp stops the ride at either end.
    SetCurvePect(Clamp01(m_CurvePect - pan.deltaTranslation.x / m_CurvePectSpeed));
}

void AdventureMapCtrl::GetCurrentCamPosAndRot(Vector3& position, Vector3& angles) {
    // With a lerp speed of 5 and frames of 0.02 seconds, a target of 0.5 takes the share from 0 to
    // 0.05, then to 0.095. GetPointAt returns the position and fills in the angles.
    m_CurvePectTemp = Lerp(m_CurvePectTemp, m_CurvePect, Time::Delta() * m_CameraLerpSpeed);
    position = m_Curve->GetPointAt(m_CurvePectTemp, angles);
}

void AdventureMapCtrl::GetCurrentCamPosAndRot(Vector3& position, Quaternion& rotation) {
    Vector3 angles;
    GetCurrentCamPosAndRot(position, angles);
    rotation = Quaternion::Euler(angles);
}

void AdventureMapCtrl::OnUpdate() {
    // While this is off, pans still move the target; once it is on again, the camera glides there
    // from where it stopped.
    if (!IsCanMoveCamera) return;
    Vector3 position;
    Quaternion rotation;
    GetCurrentCamPosAndRot(position, rotation);
    if (!m_CamModule) return EaseMainCamera(position, rotation);
    // The comparison is with the module's own pose, so the camera is set again if something else
    // has moved it, and left alone once it has settled.
    if (m_CamModule->Pos() == position && m_CamModule->Rot() == rotation) return;
    m_CamModule->SetPos(position);
    m_CamModule->SetRot(rotation);
    m_CamModule->OnLateUpdate();
}

RIVOD_COMPONENT(DungeonMapPect, "DungeonMapPect");

void DungeonMapPect::Describe(Fields<DungeonMapPect>& fields) {
    fields.Add("areaPect", &DungeonMapPect::m_AreaPect);
}

}  // namespace rivod
