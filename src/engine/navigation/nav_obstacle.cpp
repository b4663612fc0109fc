/*
 * Describes the ground that a box blocks and reports to NavWorld when the box is switched on or
 * off. NavWorld asks for the footprint when it next applies obstacles, and NavField tests the
 * middles of polygons against it.
 */
#include "engine/navigation/nav_obstacle.h"

#include "engine/core/core.h"
#include "engine/navigation/nav_world.h"

namespace rivod::engine {

void NavObstacle::Describe(Fields<NavObstacle>& fields) {
    fields.Add("center", &NavObstacle::m_center).Add("size", &NavObstacle::m_size);
}

bool NavObstacle::Footprint::Contains(Vector3 point) const {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Relies on the order of WorldFootprint's corners, for which the cross product points up
        // for a point inside. A point on an edge counts as inside.
        if (Vector3::Cross(corners[(i + 1) % corners.size()] - corners[i], point - corners[i]).y < 0) return false;
    }
    return point.y >= bottom && point.y <= top;
}

NavObstacle::Footprint NavObstacle::WorldFootprint(float walkerRadius) const {
    // A box that floats a little above the ground still stands in the way.
    constexpr float kHeadroom = 1;
    const Transform& transform = *GetTransform();
    // Abs keeps a mirrored object from turning the box inside out.
    const Vector3 half = Vector3::Abs(Vector3::Scale(m_size, transform.LossyScale())) / 2;
    const Vector3 center = transform.TransformPoint(m_center);
    const Vector3 base = center.WithY(center.y - half.y - kHeadroom);
    // Only the turn about the vertical axis counts; a tilted box still has an upright footprint.
    const Quaternion yaw = Quaternion::Euler(0, transform.EulerAngles().y, 0);
    const Vector3 right = yaw * Vector3{half.x + walkerRadius, 0, 0},
                  forward = yaw * Vector3{0, 0, half.z + walkerRadius};
    return {{base - right + forward, base + right + forward, base + right - forward, base - right - forward},
            base.y,
            center.y + half.y};
}

void NavObstacle::OnEnable() {
    Service<NavWorld>().Add(*this);
}

void NavObstacle::OnDisable() {
    Service<NavWorld>().Remove(*this);
}

RIVOD_COMPONENT(NavObstacle, "HostEngine.NavObstacle");

}  // namespace rivod::engine
