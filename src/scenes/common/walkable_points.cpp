/*
 * Finds random points on the navigation mesh by drawing candidates and snapping each to the mesh,
 * with a fallback for callers that need a point in any case.
 */
#include "scenes/common/walkable_points.h"

#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"

namespace rivod {

using namespace engine;

std::optional<Vector3> DrawWalkablePoint(const std::function<Vector3()>& drawCandidate) {
    constexpr int kTries = 30;
    constexpr float kSampleRadius = 1;
    for (int i = 0; i < kTries; ++i) {
        // A found point may lie up to 1 unit from its candidate, and so slightly outside the
        // caller's range.
        if (const auto found = Navigation::SamplePosition(drawCandidate(), kSampleRadius)) return found;
    }
    return std::nullopt;
}

Vector3 RandomWalkablePoint(Vector3 center, float range) {
    return DrawWalkablePoint([&] { return center + Service<Random>().InsideUnitSphere() * range; }).value_or(center);
}

Vector3 PetBirthPoint(Vector3 master, Vector3 masterForward, float distance, const std::function<int()>& drawAngle) {
    const Vector3 back = -masterForward.Normalized() * distance;
    // Angle 0 lies straight behind the master, 90 or -90 level with it at its side.
    const auto draw = [&] { return master + Quaternion::Euler({0, static_cast<float>(drawAngle()), 0}) * back; };
    const auto walkable = DrawWalkablePoint(draw);
    // The fallback is a fresh draw that is not snapped to the mesh.
    return walkable ? *walkable : draw();
}

}  // namespace rivod
