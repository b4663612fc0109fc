/*
 * Ties a MapCameraCtrl to the life of a scene component: it is built after the fields are read,
 * begun and ended with enabling and disabling, and given its bounds at the start.
 */
#include "scenes/maps/generic_map_scene_ctrl.h"

namespace rivod {

using namespace engine;

RIVOD_COMPONENT(GenericMapSceneCtrl, "GenericMapSceneCtrl");

void GenericMapSceneCtrl::Describe(Fields<GenericMapSceneCtrl>& fields) {
    fields.Add("cameraCtrl", &GenericMapSceneCtrl::m_cameraSetup)
        .Add("modelRoot", &GenericMapSceneCtrl::ModelRoot)
        .Add("pointLB", &GenericMapSceneCtrl::m_PointLB)
        .Add("pointRT", &GenericMapSceneCtrl::m_PointRT);
}

void GenericMapSceneCtrl::OnAfterRead() {
    // Waits for the reading, because m_cameraSetup has the scene's values only from then on.
    CameraCtrl = std::make_shared<MapCameraCtrl>(m_cameraSetup);
}

void GenericMapSceneCtrl::OnEnable() {
    if (CameraCtrl) CameraCtrl->Begin();
}

void GenericMapSceneCtrl::OnStart() {
    if (!CameraCtrl || !m_PointLB || !m_PointRT) return;
    const Vector3 lowerLeft = m_PointLB->Position();
    const Vector3 upperRight = m_PointRT->Position();
    // Pairs of x and z: corners at (-10, 0, -5) and (20, 3, 15) give -10, -5, 20, 15, and the
    // heights drop out.
    CameraCtrl->InitSceneBound({lowerLeft.x, lowerLeft.z, upperRight.x, upperRight.z});
}

void GenericMapSceneCtrl::OnDisable() {
    if (CameraCtrl) CameraCtrl->End();
}

void GenericMapSceneCtrl::SetRayActions(MapCameraCtrl::TapAction onTap, MapCameraCtrl::PanAction onPan) {
    // The control is demanded here, whereas the hooks above pass over a missing one.
    MapCameraCtrl& control = base::Require(CameraCtrl);
    control.OnTapAction = std::move(onTap);
    control.OnPanAction = std::move(onPan);
}

}  // namespace rivod
