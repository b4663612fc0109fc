#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace rivod::engine {

struct NavPath {
    enum class Status {
        Invalid,
        /// The goal can't be reached, and the path ends as near to it as one can get.
        Partial,
        Complete,
    };

    Status status = Status::Invalid;
    /// From the start to the end, both included. Empty when invalid.
    std::vector<Vector3> corners;

    bool IsValid() const { return status != Status::Invalid; }
};

/// Queries on the active scene's navigation mesh or, when that scene has none enabled, on any that is. Not-a-number in
/// a query is logged and finds nothing.
class Navigation {
public:
    /// How far from the mesh an agent, a destination or a path's end may lie and still be put onto it.
    static constexpr float kReach = 4;

    /// The nearest walkable point within `radius`.
    static std::optional<Vector3> SamplePosition(Vector3 position, float radius);
    static NavPath CalculatePath(Vector3 from, Vector3 to);
};

}  // namespace rivod::engine
