/*
 * Fits an orthographic camera around a world box by measuring the box's corners in the camera's
 * own space, where its turn is already accounted for.
 */
#include "scenes/shadows/shadow_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace rivod::ShadowUtils {

using namespace engine;

void SetLightCamera(const Bounds& box, Camera& camera) {
    Transform& pose = *camera.GetTransform();
    pose.SetPosition(box.center);

    // The box is centred on the camera, so it reaches as far to one side as to the other.
    Vector3 reach;
    for (const Vector3 corner : ConvertPoint(box.Min(), box.Max(), pose)) {
        reach = {std::max(reach.x, std::abs(corner.x)), std::max(reach.y, std::abs(corner.y)),
                 std::max(reach.z, std::abs(corner.z))};
    }
    // Stepping back by the depth reach puts the box between the clip planes: a reach of 3 makes it
    // span depths 0 to 6.
    pose.SetPosition(box.center - pose.Forward() * reach.z);

    const float aspect = reach.x / reach.y;
    camera.SetOrthographic(true);
    // A box without height divides by zero, giving infinity or NaN, so the aspect falls back to 1.
    camera.SetAspect(std::isfinite(aspect) && aspect > 0 ? aspect : 1);
    camera.SetOrthographicSize(reach.y > 0 ? reach.y : 1);
    camera.SetNearClipPlane(0);
    camera.SetFarClipPlane(reach.z > 0 ? 2 * reach.z : 0.1f);
}

std::array<Vector3, 8> ConvertPoint(Vector3 min, Vector3 max, const Transform& space) {
    std::array<Vector3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Each bit of the index picks one axis: 5 is binary 101, so max.x, min.y and max.z.
        corners[i] = space.InverseTransformPoint({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    }
    return corners;
}

}  // namespace rivod::ShadowUtils
