/*
 * Publishes the cameras to Lua: the main camera module, a preview, the settings for looking at a
 * head and a camera that glides to a target. Properties with a setter run C++ code on assignment,
 * while numbers and offsets without one go through FiniteField accessors. The third argument of
 * those accessors names the owning class, so that equal labels such as "field of view" can be told
 * apart.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "characters/camera/camera_anim_mode.h"
#include "characters/camera/camera_module.h"
#include "characters/camera/camera_preview.h"
#include "characters/camera/head_look_camera_config.h"
#include "characters/camera/lerp_move_camera.h"

namespace rivod::binding {

RIVOD_BINDING(CameraAnimModeWrap) {
    // This type also supplies a default elsewhere: PlayTimeLine uses CameraAnimMode::PLAY when a
    // script leaves out its last argument.
    Enum<CameraAnimMode>(state, "CameraAnimMode").Named();
}

RIVOD_BINDING(CameraModuleWrap) {
    using ParentPosOffset = FiniteField<&CameraModule::ParentPosOffset, "parent's position offset", "CameraModule">;
    using RotOffset = FiniteField<&CameraModule::RotOffset, "rotation offset", "CameraModule">;
    using Fov = FiniteField<&CameraModule::Fov, "field of view", "CameraModule">;
    using FovOffset = FiniteField<&CameraModule::FovOffset, "field of view offset", "CameraModule">;
    // GameModule is the base, and OnStart and OnLateUpdate are bound again here to the
    // CameraModule members; OnUpdate and Close are listed on GameModule alone. The parent's
    // position, scale and rotation, and the camera's own Pos and Rot, are assigned through
    // setters. The two offsets, Fov and FovOffset use the Read and Write pairs, so a new number of
    // this kind needs an alias above and a Property line below.
    Class<CameraModule, GameModule>(state, "CameraModule")
        .Constructor<>()
        .Function<&CameraModule::OnStart>("OnStart")
        .Function<&CameraModule::GetCamera>("GetCamera")
        .Function<&CameraModule::ActiveCamera>("ActiveCamera")
        .Function<&CameraModule::OnLateUpdate>("OnLateUpdate")
        .Function<&CameraModule::GetFinalRot>("GetFinalRot")
        .Function<&CameraModule::SaveFov>("SaveFov")
        .Function<&CameraModule::LoadFov>("LoadFov")
        .Function<&CameraModule::CreateBlackCamera>("CreateBlackCamera")
        .Function<&CameraModule::ShowBlackCamera>("ShowBlackCamera")
        .Field<&CameraModule::Enable>("Enable")
        .Property<&CameraModule::ParentPos, &CameraModule::SetParentPos>("ParentPos")
        .Property<&CameraModule::ParentScale, &CameraModule::SetParentScale>("ParentScale")
        .Property<&CameraModule::ParentRot, &CameraModule::SetParentRot>("ParentRot")
        .Property<&CameraModule::Pos, &CameraModule::SetPos>("Pos")
        .Property("ParentPosOffset", &ParentPosOffset::Read, &ParentPosOffset::Write)
        .Property<&CameraModule::Rot, &CameraModule::SetRot>("Rot")
        .Property("RotOffset", &RotOffset::Read, &RotOffset::Write)
        .Property("Fov", &Fov::Read, &Fov::Write)
        .Property("FovOffset", &FovOffset::Read, &FovOffset::Write);
}

RIVOD_BINDING(CameraPreviewWrap) {
    // ObjectCamera is also writable as a field, which does not go through SetCamera.
    Class<CameraPreview, engine::Component>(state, "CameraPreview")
        .Function<&CameraPreview::SetCamera>("SetCamera")
        .Field<&CameraPreview::ObjectCamera>("ObjectCamera");
}

// The aliases keep three similar values apart: LeastDistance stands for m_DistancePectMin and
// DistanceShare for m_DistancePect, both labelled as shares, while GreatestDistance stands for
// m_MaxDis, which is labelled as a distance. Each alias fixes the member together with its label,
// so a mistake in the pairing would send a script's value to the wrong member without a compile
// error.
RIVOD_BINDING(HeadLookCameraConfigWrap) {
    using Config = HeadLookCameraConfig;
    using Fov = FiniteField<&Config::m_CameraFOV, "field of view", "HeadLookCameraConfig">;
    using Distance = FiniteField<&Config::m_Distance, "distance", "HeadLookCameraConfig">;
    using Yaw = FiniteField<&Config::m_YawAngle, "yaw", "HeadLookCameraConfig">;
    using Pitch = FiniteField<&Config::m_PitchAngle, "pitch", "HeadLookCameraConfig">;
    using Speed = FiniteField<&Config::m_CameraSpeed, "speed", "HeadLookCameraConfig">;
    using ChangeSpeed = FiniteField<&Config::m_ChangeSpeed, "change speed", "HeadLookCameraConfig">;
    using LeastDistance = FiniteField<&Config::m_DistancePectMin, "least distance share", "HeadLookCameraConfig">;
    using LookOffset = FiniteField<&Config::m_CameraLookOffset, "look offset", "HeadLookCameraConfig">;
    using Delay = FiniteField<&Config::m_ActionTimeDelay, "delay", "HeadLookCameraConfig">;
    using GreatestDistance = FiniteField<&Config::m_MaxDis, "greatest distance", "HeadLookCameraConfig">;
    using DistanceShare = FiniteField<&Config::m_DistancePect, "distance share", "HeadLookCameraConfig">;
    // New with an existing config returns a separate object made by CopyOf, held by a shared_ptr;
    // the constructor without arguments makes a fresh one. Two members have two script names each:
    // CameraSpeed and m_CameraSpeed use the same accessors, as do CameraLookOffset and
    // m_CameraLookOffset. A value written as CameraSpeed is therefore the one that m_CameraSpeed
    // reads, and both names have to stay bound to the same alias.
    Class<Config>(state, "HeadLookCameraConfig")
        .Function("New", [](const Config& source) { return std::make_shared<Config>(Config::CopyOf(source)); })
        .Constructor<>()
        .Field<&Config::m_Name>("m_Name")
        .Field<&Config::m_HeadLookCameraType>("m_HeadLookCameraType")
        .Field<&Config::m_Level>("m_Level")
        .Property("m_CameraFOV", &Fov::Read, &Fov::Write)
        .Property("m_Distance", &Distance::Read, &Distance::Write)
        .Property("m_YawAngle", &Yaw::Read, &Yaw::Write)
        .Property("m_PitchAngle", &Pitch::Read, &Pitch::Write)
        .Property("m_CameraSpeed", &Speed::Read, &Speed::Write)
        .Property("m_ChangeSpeed", &ChangeSpeed::Read, &ChangeSpeed::Write)
        .Property("m_DistancePectMin", &LeastDistance::Read, &LeastDistance::Write)
        .Property("m_CameraLookOffset", &LookOffset::Read, &LookOffset::Write)
        .Property("m_ActionTimeDelay", &Delay::Read, &Delay::Write)
        .Field<&Config::m_AudioID>("m_AudioID")
        .Property("m_MaxDis", &GreatestDistance::Read, &GreatestDistance::Write)
        .Field<&Config::CurvePoints>("CurvePoints")
        .Property("m_DistancePect", &DistanceShare::Read, &DistanceShare::Write)
        .Field<&Config::m_HasCurve>("m_HasCurve")
        .Property("CameraSpeed", &Speed::Read, &Speed::Write)
        .Property("CameraLookOffset", &LookOffset::Read, &LookOffset::Write);
}

RIVOD_BINDING(HeadLookCameraConfigObjWrap) {
    // The component carries a whole HeadLookCameraConfig in m_Config, so the fields of the config
    // are reached through that member and are not repeated here.
    Class<HeadLookCameraConfigObj, engine::Component>(state, "HeadLookCameraConfigObj")
        .Field<&HeadLookCameraConfigObj::m_IsSetConfigToTarget>("m_IsSetConfigToTarget")
        .Field<&HeadLookCameraConfigObj::m_Config>("m_Config");
}

RIVOD_BINDING(LerpMoveCameraWrap) {
    // MoveTo takes either a position and a rotation or a single Transform handle, so the number of
    // arguments settles which form runs. EnableCameraModule has nullptr in place of a getter:
    // scripts can assign it but cannot read it back. The two finish callbacks are separate fields,
    // one for the move and one for the pan.
    Class<LerpMoveCamera, engine::Component>(state, "LerpMoveCamera")
        .Function<Overload<engine::Vector3, engine::Quaternion>(&LerpMoveCamera::MoveTo)>("MoveTo")
        .Function<Overload<engine::Handle<engine::Transform>>(&LerpMoveCamera::MoveTo)>("MoveTo")
        .Function<&LerpMoveCamera::SetTarget>("SetTarget")
        .Function<&LerpMoveCamera::StopMove>("StopMove")
        .Field<&LerpMoveCamera::OnMoveFinished>("OnMoveFinished")
        .Field<&LerpMoveCamera::OnPanFinished>("OnPanFinished")
        .Property<nullptr, &LerpMoveCamera::SetEnableCameraModule>("EnableCameraModule");
}

}  // namespace rivod::binding
