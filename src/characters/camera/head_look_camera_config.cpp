/*
 * Stores follow camera settings and manages the zoom curve and sound that go with them. The live
 * configuration sits behind a shared pointer, with a plain copy for reading and writing. The curve
 * lives on a child object that is found or created on demand; SetHasCurve sets it up, and
 * LerpToNewCurve then bends it step by step. HeadLookCamera uses both the shared configuration and
 * the curve.
 */
#include "characters/camera/head_look_camera_config.h"

#include "base/log.h"
#include "framework/audio/audio_manager.h"
#include "framework/behaviours/bezier_curve.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Vector3;

constexpr const char* kCurveRootName = "CurveRoot";

struct CurvePoint {
    Vector3 position;
    Vector3 handle;
};

/// From the look point to 30 units behind it, dipping on the way.
constexpr std::array<CurvePoint, 3> kDefaultCurve{
    {{{0, 0, 0}, {0, 3, 4}}, {{0, -3, -18}, {0, 0, 2}}, {{0, 0, -30}, {0, -2, 0}}}};

}  // namespace

void HeadLookCameraConfig::Describe(engine::Fields<HeadLookCameraConfig>& fields) {
    using Config = HeadLookCameraConfig;
    fields.Add("m_HeadLookCameraType", &Config::m_HeadLookCameraType)
        .Add("m_Level", &Config::m_Level)
        .Add("m_CameraFOV", &Config::m_CameraFOV)
        .Add("m_Distance", &Config::m_Distance)
        .Add("m_YawAngle", &Config::m_YawAngle)
        .Add("m_PitchAngle", &Config::m_PitchAngle)
        .Add("m_CameraSpeed", &Config::m_CameraSpeed)
        .Add("m_ChangeSpeed", &Config::m_ChangeSpeed)
        .Add("m_DistancePectMin", &Config::m_DistancePectMin)
        .Add("m_CameraLookOffset", &Config::m_CameraLookOffset)
        .Add("m_ActionTimeDelay", &Config::m_ActionTimeDelay)
        .Add("m_AudioID", &Config::m_AudioID)
        .Add("m_MaxDis", &Config::m_MaxDis)
        .Add("CurvePoints", &Config::CurvePoints)
        .Add("m_DistancePect", &Config::m_DistancePect)
        .Add("m_HasCurve", &Config::m_HasCurve);
}

// Leaves level, change speed, minimum zoom, zoom and curve points at their defaults.
// HeadLookCamera's first blend is a snap, which fills in the change speed and both zoom values.
HeadLookCameraConfig HeadLookCameraConfig::CopyOf(const HeadLookCameraConfig& source) {
    HeadLookCameraConfig copy;
    copy.m_HeadLookCameraType = source.m_HeadLookCameraType;
    copy.m_CameraFOV = source.m_CameraFOV;
    copy.m_Distance = source.m_Distance;
    copy.m_YawAngle = source.m_YawAngle;
    copy.m_PitchAngle = source.m_PitchAngle;
    copy.m_CameraSpeed = source.m_CameraSpeed;
    copy.m_CameraLookOffset = source.m_CameraLookOffset;
    copy.m_ActionTimeDelay = source.m_ActionTimeDelay;
    copy.m_AudioID = source.m_AudioID;
    copy.m_MaxDis = source.m_MaxDis;
    copy.m_HasCurve = source.m_HasCurve;
    return copy;
}

RIVOD_COMPONENT(HeadLookCameraConfigObj, "HeadLookCameraConfigObj");

void HeadLookCameraConfigObj::Describe(engine::Fields<HeadLookCameraConfigObj>& fields) {
    fields.Add("m_IsSetConfigToTarget", &HeadLookCameraConfigObj::m_IsSetConfigToTarget)
        .Add("m_Config", &HeadLookCameraConfigObj::m_storedConfig);
}

void HeadLookCameraConfigObj::OnBeforeWrite() {
    if (m_Config) m_storedConfig = *m_Config;
}

void HeadLookCameraConfigObj::OnAfterRead() {
    // Makes a new object, so whoever holds the earlier pointer keeps the earlier values.
    m_Config = std::make_shared<HeadLookCameraConfig>(m_storedConfig);
}

void HeadLookCameraConfigObj::OnCreate() {
    Config().m_Name = Name();
}

Handle<engine::SceneObject> HeadLookCameraConfigObj::CurveRootObj() {
    if (m_CurveRootObj) return m_CurveRootObj;
    // A root that is already among the children is reused, along with any curve on it.
    const Handle<engine::Transform> found = GetTransform()->Find(kCurveRootName);
    m_CurveRootObj = found ? found->Object() : engine::SceneObject::Create(kCurveRootName, GetTransform());
    m_CurveRootObj->GetTransform()->SetAsFirstSibling();
    return m_CurveRootObj;
}

void HeadLookCameraConfigObj::SetHasCurve(bool hasCurve) {
    Config().m_HasCurve = hasCurve;
    ResetCurve();
}

void HeadLookCameraConfigObj::ResetCurve() {
    // Turning the curve off removes the whole child object, not just the component.
    if (!HasCurve()) return engine::DestroyImmediate(CurveRootObj());
    if (m_Curve) return;
    m_Curve = CurveRootObj()->GetOrAddComponent<BezierCurve>();
    // Existing points win; the default shape is only for an empty curve, which is then turned to
    // the configured pitch and yaw.
    if (m_Curve->PointCount() > 0) return;
    for (const auto& [position, handle] : kDefaultCurve) m_Curve->AddPointAt(position, true)->SetHandle1(handle);
    m_Curve->GetTransform()->SetLocalEulerAngles({Config().m_PitchAngle, Config().m_YawAngle, 0});
}

// Points come in pairs of position and first handle, so a curve of three points needs six vectors
// and its second point uses entries 2 and 3. Any other count leaves the curve as it is. With `t`
// at 1 the new shape is taken over completely.
void HeadLookCameraConfigObj::LerpToNewCurve(std::span<const Vector3> points, float t) {
    if (!HasCurve() || !m_Curve) {
        return base::LogError("m_HasCurve[{0}],m_Curve == {1}", HasCurve(), m_Curve ? m_Curve->Name() : "null");
    }
    if (std::ssize(points) != 2 * m_Curve->PointCount()) return;
    for (int i = 0; i < m_Curve->PointCount(); ++i) {
        const BezierCurve::Point point = m_Curve->Item(i);
        if (!point) continue;
        point->SetLocalPosition(Vector3::Lerp(point->LocalPosition(), points[2 * i], t));
        point->SetHandle1(Vector3::Lerp(point->Handle1(), points[2 * i + 1], t));
    }
}

void HeadLookCameraConfigObj::PlaySound() {
    const Handle<AudioManager> audio = AudioManager::Current();
    // A negative id means no sound, and a sound that is still held is not started twice.
    if (!audio || m_SoundPlayObj || Config().m_AudioID < 0) return;
    m_SoundPlayObj = audio->Play(SoundType::SE, Config().m_AudioID, GetTransform()->Position(), Config().m_MaxDis);
}

void HeadLookCameraConfigObj::StopSound() {
    // The handle is cleared even without an audio manager, so a later PlaySound is not held back
    // by it.
    const auto source = std::exchange(m_SoundPlayObj, {});
    if (const Handle<AudioManager> audio = AudioManager::Current()) audio->Stop(source);
}

}  // namespace rivod
