#pragma once

#include <memory>

#include "scenes/maps/map_camera_ctrl.h"

namespace rivod {

/// What a map scene carries: it switches its camera control on and off with itself, and bounds it by two corners.
class GenericMapSceneCtrl : public engine::Component {
public:
    static void Describe(engine::Fields<GenericMapSceneCtrl>& fields);

    void SetRayActions(MapCameraCtrl::TapAction onTap, MapCameraCtrl::PanAction onPan);

    /// Null until the scene's fields are read, and when a script has cleared it.
    std::shared_ptr<MapCameraCtrl> CameraCtrl;
    /// For the scripts' models.
    engine::Handle<engine::Transform> ModelRoot;

private:
    void OnAfterRead() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    MapCameraSetup m_cameraSetup;
    engine::Handle<engine::Transform> m_PointLB;
    engine::Handle<engine::Transform> m_PointRT;
};

}  // namespace rivod
