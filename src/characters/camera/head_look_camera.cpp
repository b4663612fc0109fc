/*
 * Moves the camera after a target by working out a desired pose each update and easing
 * CameraModule's stored pose towards it. SetTarget picks the configuration and whether the
 * position comes from the zoom curve or from an orbit; BlendConfig eases the live configuration
 * towards it. Walls, minimum heights and the hand-over from an animation then adjust the result.
 * The zoom is shared by all instances, while offsets hide the jumps between modes.
 */
#include "characters/camera/head_look_camera.h"

#include <algorithm>

#include "characters/camera/camera_module.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "framework/behaviours/bezier_curve.h"

namespace rivod {
namespace {

using engine::Lerp;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFarthestZoom = 100;
constexpr std::string_view kWallTag = "Block_01";

// After an animation the camera speeds up from the first to the second.
constexpr float kHandOverStartSpeed = 1;
constexpr float kHandOverEndSpeed = 10;
constexpr float kHandOverSeconds = 1;

// Zero doubles as "not set yet": OnCreate then fills in its own starting value, and later cameras
// keep the zoom they find.
struct SharedZoom {
    float percent = 0;
};

float& Zoom() {
    return engine::Service<SharedZoom>().percent;
}

Vector3 NoLowerThan(Vector3 position, float height) {
    return position.WithY(std::max(position.y, height));
}

}  // namespace

RIVOD_COMPONENT(HeadLookCamera, "HeadLookCamera");

void HeadLookCamera::Describe(engine::Fields<HeadLookCamera>& fields) {
    fields.Add("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Add("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Add("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock);
}

float HeadLookCamera::Patch_DistancePect() {
    return Zoom();
}

void HeadLookCamera::SetPatch_DistancePect(float percent) {
    Zoom() = percent;
}

void HeadLookCamera::OnCreate() {
    if (Zoom() == 0) Zoom() = m_DistancePect_Init;
    m_ConfigPlayerObj = Object()->GetOrAddComponent<HeadLookCameraConfigObj>();
    m_ConfigPlayerObj->SetHasCurve(true);
}

void HeadLookCamera::OnUpdate() {
    FollowTarget(engine::Time::Delta(), false);
}

CameraModule* HeadLookCamera::Module() {
    // Looked up again on each call for as long as there is no module.
    if (!m_kCameraModule) m_kCameraModule = CameraModule::Current();
    return m_kCameraModule.get();
}

void HeadLookCamera::SetTarget(engine::Handle<engine::Transform> target, std::shared_ptr<HeadLookCameraConfig> config,
                               bool inArea) {
    const bool orbit = config && !inArea;
    // Cleared so that the first orbit step measures its jump afresh.
    if (orbit) m_changeOffset = {};
    // Leaving an orbit takes over the new configuration in one step; m_changeOffset hides the jump
    // in position.
    if (m_isOrbiting && !orbit) m_snapConfig = true;
    m_isOrbiting = orbit;
    m_Target = target;
    m_NowTargetConfig = config ? std::move(config) : Object()->GetOrAddComponent<HeadLookCameraConfigObj>()->m_Config;
    if (!m_NowConfig && m_NowTargetConfig) {
        // Made once and then only blended, so switching targets continues from the current values.
        // SetTarget thereby ensures that m_NowConfig exists whenever m_NowTargetConfig does.
        m_NowConfig = std::make_shared<HeadLookCameraConfig>(HeadLookCameraConfig::CopyOf(*m_NowTargetConfig));
    }
}

void HeadLookCamera::ChangeCameraDistanceByOffset(float offset) {
    const float zoom = Zoom() + m_ZoomScale * offset;
    if (!engine::IsFinite(zoom)) return;
    // With m_ZoomScale 0.02, an offset of 500 moves a zoom of 50 to 60. The upper limit is applied
    // last, and without a target configuration it is the only one.
    Zoom() = std::min(m_NowTargetConfig ? std::max(zoom, m_NowTargetConfig->m_DistancePectMin) : zoom, kFarthestZoom);
}

void HeadLookCamera::CameraAniState(bool on, bool force) {
    CameraModule* module = Module();
    if (!module) return;
    if (!on && !module->Enable && module->GetCamera()) {
        m_handOverPending = true;
        if (force) {
            FollowTarget(engine::Time::Delta(), true);
        } else {
            const engine::Transform& camera = *module->GetCamera()->GetTransform();
            m_handOverStart = camera.Position();
            // The module's stored pose dates from before the animation. Replacing it with the
            // actual one keeps the next late update from jumping back.
            module->SetPos(camera.Position());
            module->SetRot(camera.Rotation());
        }
    }
    module->Enable = !on;
}

void HeadLookCamera::FollowTarget(float deltaTime, bool force) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    // `force` lets CameraAniState step while the module is still disabled.
    if (!(deltaTime > 0) || !m_Target || !m_NowTargetConfig || !Module() || !(force || Module()->Enable)) return;
    CameraModule& module = *Module();
    // A reference to the live blend, so everything read after BlendConfig is already this step's
    // value.
    const HeadLookCameraConfig& now = *m_NowConfig;
    // A factor per step: m_ChangeSpeed 5 over 0.02 seconds closes a tenth of the gap.
    const float blend = m_NowTargetConfig->m_ChangeSpeed * deltaTime;
    BlendConfig(blend);

    const Vector3 lookPoint = m_Target->Position() + now.m_CameraLookOffset;
    Vector3 position = m_isOrbiting ? OrbitPosition(blend) : CurvePosition(lookPoint, blend);
    if (!m_isOrbiting) {
        if (ChangeCameraImmediately) return PlaceImmediately(position, lookPoint);
        m_changeOffset = Vector3::Lerp(m_changeOffset, {}, blend);
        position += m_changeOffset;
    }
    // Stored before walls and height limits are applied, so a blocked camera does not distort
    // where the orbit continues from.
    m_lastDesiredPosition = position;
    const Quaternion facing = Quaternion::LookRotation(lookPoint - position);

    std::optional<Vector3> wall;
    if (IsUseCameraBlock) {
        wall = FindWall(position, lookPoint);
        // A wall hit replaces the desired position outright; otherwise it is eased here, and again
        // when the pose is set below.
        position = wall.value_or(Vector3::Lerp(module.Pos(), position, now.m_CameraSpeed * deltaTime));
    }
    position = NoLowerThan(position, m_Target->Position().y);

    // Must follow the last change to `position`, since the hand-over offset is measured from it.
    if (m_handOverPending) StartHandOver(position);
    if (!m_handOverRunning) tempCameraChangeSpeed = now.m_CameraSpeed;
    m_handOverOffset = Vector3::Lerp(m_handOverOffset, {}, blend);
    const float step = tempCameraChangeSpeed * deltaTime;
    module.SetPos(Vector3::Lerp(module.Pos(), position + m_handOverOffset, step));
    module.Fov = now.m_CameraFOV;
    // Next to a wall the rotation is left alone; `facing` was worked out for the unblocked
    // position.
    if (!wall) module.SetRot(Quaternion::Lerp(module.Rot(), facing, step));
}

void HeadLookCamera::BlendConfig(float blend) {
    using Config = HeadLookCameraConfig;
    Config& now = *m_NowConfig;
    const Config& target = *m_NowTargetConfig;
    const bool snap = std::exchange(m_snapConfig, false) || ChangeCameraImmediately;
    // These two are not blended, so they change only on a snap.
    if (snap) {
        now.m_ChangeSpeed = target.m_ChangeSpeed;
        now.m_DistancePectMin = target.m_DistancePectMin;
    }
    for (const auto value : {&Config::m_CameraSpeed, &Config::m_CameraFOV, &Config::m_Distance, &Config::m_YawAngle,
                             &Config::m_PitchAngle, &Config::m_DistancePect}) {
        now.*value = snap ? target.*value : Lerp(now.*value, target.*value, blend);
    }
    now.m_CameraLookOffset = Vector3::Lerp(now.m_CameraLookOffset, target.m_CameraLookOffset, snap ? 1 : blend);
}

Vector3 HeadLookCamera::CurvePosition(Vector3 lookPoint, float blend) {
    const HeadLookCameraConfig& target = *m_NowTargetConfig;
    engine::Transform& curveRoot = *m_ConfigPlayerObj->CurveRootObj()->GetTransform();
    // The curve is a child object, so moving and turning its root carries the whole path to the
    // look point before it is sampled.
    curveRoot.SetPosition(lookPoint);
    curveRoot.SetEulerAngles({m_NowConfig->m_PitchAngle, m_NowConfig->m_YawAngle, 0});
    m_ConfigPlayerObj->LerpToNewCurve(target.CurvePoints, blend);

    // Eases a zoom below the configuration's minimum up to it, rather than jumping.
    if (target.m_DistancePectMin > Zoom()) Zoom() = Lerp(Zoom(), target.m_DistancePectMin, blend);
    m_NowConfig->m_DistancePect = Zoom();

    const auto curve = m_ConfigPlayerObj->Curve();
    Vector3 direction;
    // A zoom of 50 samples the curve at 0.5.
    return NoLowerThan(curve ? curve->GetPointAt(Zoom() / 100, direction) : Vector3::Zero(), lookPoint.y);
}

Vector3 HeadLookCamera::OrbitPosition(float blend) {
    const HeadLookCameraConfig& target = *m_NowTargetConfig;
    const Vector3 away = Quaternion::Euler(target.m_PitchAngle, target.m_YawAngle, 0) * Vector3::Back();
    // A distance of 12 at 50 percent puts the camera 6 units from the target.
    const Vector3 position = m_Target->Position() + away * (target.m_Distance * target.m_DistancePect / 100);
    // Records orbit minus last curve position once. Back on the curve, adding it starts the camera
    // near the orbit, and FollowTarget fades it out.
    if (m_changeOffset == Vector3::Zero()) m_changeOffset = position - m_lastDesiredPosition;
    return Vector3::Lerp(m_lastDesiredPosition, position, blend);
}

void HeadLookCamera::PlaceImmediately(Vector3 position, Vector3 lookPoint) {
    ChangeCameraImmediately = false;
    Module()->SetPos(position);
    Module()->SetRot(Quaternion::LookRotation(lookPoint - position));
    m_changeOffset = {};
    m_handOverStart = position;
}

std::optional<Vector3> HeadLookCamera::FindWall(Vector3 position, Vector3 lookPoint) const {
    // Starts at the target but runs parallel to the line from the look point to the camera.
    const engine::Ray ray(m_Target->Position(), position - lookPoint);
    const float reach = Vector3::Distance(ray.origin, position);
    for (const engine::RayHit& hit : engine::Physics::RaycastAll(ray, reach, engine::LayerMask::Everything())) {
        if (hit.Object()->Tag() == kWallTag) return hit.point;
    }
    return {};
}

void HeadLookCamera::StartHandOver(Vector3 position) {
    m_handOverPending = false;
    m_handOverRunning = true;
    // Desired position plus this offset equals the starting point, so the camera leaves from there
    // as the offset fades.
    m_handOverOffset = m_handOverStart - position;
    tempCameraChangeSpeed = kHandOverStartSpeed;

    // Two running tweens would both write tempCameraChangeSpeed.
    if (m_handOverTween) m_handOverTween->Stop();
    const auto tween = engine::Tween<float>::Create(
        {}, [this](float speed) { tempCameraChangeSpeed = speed; }, kHandOverEndSpeed, kHandOverSeconds);
    // Once the flag is clear, FollowTarget goes back to the configured camera speed.
    tween->SetFrom(kHandOverStartSpeed)->SetCompletionHandler([this](const auto&) { m_handOverRunning = false; });
    tween->SetOwner(this);
    tween->Start();
    m_handOverTween = tween;
}

}  // namespace rivod
