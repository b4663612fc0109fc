/*
 * Lets failed expectations print vectors through ToString and gives tests a matcher that takes a
 * point by its straight-line distance from another, so the tolerance is the radius of a ball, not
 * a bound on each coordinate.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/math/math.h"

namespace rivod::engine {

inline void PrintTo(Vector2 vector, std::ostream* out) {
    *out << vector.ToString(4);
}
inline void PrintTo(Vector3 vector, std::ostream* out) {
    *out << vector.ToString(4);
}

}  // namespace rivod::engine

namespace rivod::test {

/// Matches a point within `tolerance` of this one.
inline testing::Matcher<engine::Vector3> Near(engine::Vector3 point, float tolerance = 1e-3f) {
    const auto distance = [point](engine::Vector3 other) { return engine::Vector3::Distance(point, other); };
    // The bound is inclusive, so a distance of exactly `tolerance` matches.
    return testing::ResultOf("distance to " + point.ToString(4), distance, testing::Le(tolerance));
}

}  // namespace rivod::test
