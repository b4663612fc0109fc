/*
 * Takes a snapshot of a camera's near plane and projects points onto it; later camera movement has
 * no effect until SetCamera runs again.
 */
#include "characters/camera/camera_near_plane.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace rivod {

void CameraNearPlane::SetCamera(const engine::Camera& camera) {
    Forward = camera.GetTransform()->Forward();
    Center = camera.GetTransform()->Position() + Forward * camera.NearClipPlane();
    NearPlane = {Forward, Center};
}

bool CameraNearPlane::ProjectPoint(engine::Vector3 point, engine::Vector3& projected) const {
    const engine::Ray ray(point, Forward);
    // With the plane 1.3 units ahead, the point moves 1.3 along Forward; on or past the plane it
    // fails.
    const float distance = NearPlane.Raycast(ray).value_or(0);
    projected = distance > 0 ? ray.GetPoint(distance) : engine::Vector3::Zero();
    return distance > 0;
}

}  // namespace rivod
