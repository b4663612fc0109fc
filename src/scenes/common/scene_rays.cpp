/*
 * Turns screen points into physics hits. The class keeps the camera it found and looks again only
 * when that one is gone; the free function asks for the main camera at every call.
 */
#include "scenes/common/scene_rays.h"

#include "characters/camera/camera_module.h"
#include "engine/render/camera.h"

namespace rivod {

using namespace engine;

Handle<Camera> SceneRays::CurCamera() {
    // A main camera taken as the fallback is kept too, even if a camera module appears later.
    if (m_currentCam) return m_currentCam;
    if (const auto module = CameraModule::Current()) m_currentCam = module->GetCamera();
    if (!m_currentCam) m_currentCam = Camera::Main();
    return m_currentCam;
}

std::vector<RayHit> SceneRays::CastAll(Vector2 screenPoint) {
    const Handle<Camera> camera = CurCamera();
    if (!camera) return {};
    return Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), kReach, LayerMask::Everything());
}

std::optional<RayHit> SceneRays::CastNearest(Vector2 screenPoint, LayerMask layers) {
    const Handle<Camera> camera = CurCamera();
    if (!camera) return std::nullopt;
    return Physics::Raycast(camera->ScreenPointToRay(screenPoint), kReach, layers);
}

std::optional<RayHit> CastFromMainCamera(Vector2 screenPoint, LayerMask layers) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    // Unlike the casts above, this one has no limit of reach.
    return Physics::Raycast(camera->ScreenPointToRay(screenPoint), kInfinity, layers);
}

}  // namespace rivod
