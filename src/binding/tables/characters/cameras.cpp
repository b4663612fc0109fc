#include "binding/binding.h"
#include "characters/camera/camera_anim_mode.h"
#include "characters/camera/camera_module.h"
#include "characters/camera/camera_preview.h"
#include "characters/camera/head_look_camera_config.h"
#include "characters/camera/lerp_move_camera.h"

namespace rivod::binding {

RIVOD_BINDING(CameraAnimModeWrap) {
    Enum<CameraAnimMode>(state, "CameraAnimMode").Named();
}

RIVOD_BINDING(CameraModuleWrap) {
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
        .Field<&CameraModule::ParentPosOffset>("ParentPosOffset")
        .Property<&CameraModule::Rot, &CameraModule::SetRot>("Rot")
        .Field<&CameraModule::RotOffset>("RotOffset")
        .Field<&CameraModule::Fov>("Fov")
        .Field<&CameraModule::FovOffset>("FovOffset");
}

RIVOD_BINDING(CameraPreviewWrap) {
    Class<CameraPreview, engine::Component>(state, "CameraPreview")
        .Function<&CameraPreview::SetCamera>("SetCamera")
        .Field<&CameraPreview::ObjectCamera>("ObjectCamera");
}

RIVOD_BINDING(HeadLookCameraConfigWrap) {
    using Config = HeadLookCameraConfig;
    Class<Config>(state, "HeadLookCameraConfig")
        .Function("New", [](const Config& source) { return std::make_shared<Config>(Config::CopyOf(source)); })
        .Constructor<>()
        .Field<&Config::m_Name>("m_Name")
        .Field<&Config::m_HeadLookCameraType>("m_HeadLookCameraType")
        .Field<&Config::m_Level>("m_Level")
        .Field<&Config::m_CameraFOV>("m_CameraFOV")
        .Field<&Config::m_Distance>("m_Distance")
        .Field<&Config::m_YawAngle>("m_YawAngle")
        .Field<&Config::m_PitchAngle>("m_PitchAngle")
        .Field<&Config::m_CameraSpeed>("m_CameraSpeed")
        .Field<&Config::m_ChangeSpeed>("m_ChangeSpeed")
        .Field<&Config::m_DistancePectMin>("m_DistancePectMin")
        .Field<&Config::m_CameraLookOffset>("m_CameraLookOffset")
        .Field<&Config::m_ActionTimeDelay>("m_ActionTimeDelay")
        .Field<&Config::m_AudioID>("m_AudioID")
        .Field<&Config::m_MaxDis>("m_MaxDis")
        .Field<&Config::CurvePoints>("CurvePoints")
        .Field<&Config::m_DistancePect>("m_DistancePect")
        .Field<&Config::m_HasCurve>("m_HasCurve")
        .Field<&Config::m_CameraSpeed>("CameraSpeed")
        .Field<&Config::m_CameraLookOffset>("CameraLookOffset");
}

RIVOD_BINDING(HeadLookCameraConfigObjWrap) {
    Class<HeadLookCameraConfigObj, engine::Component>(state, "HeadLookCameraConfigObj")
        .Field<&HeadLookCameraConfigObj::m_IsSetConfigToTarget>("m_IsSetConfigToTarget")
        .Field<&HeadLookCameraConfigObj::m_Config>("m_Config");
}

RIVOD_BINDING(LerpMoveCameraWrap) {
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
