#pragma once

#include <functional>
#include <optional>

#include "engine/math/math.h"

namespace rivod {

/// Draws up to 30 candidates, and gives the point of the navigation mesh within a unit of the first that has one.
std::optional<engine::Vector3> DrawWalkablePoint(const std::function<engine::Vector3()>& drawCandidate);

/// A walkable point from the ball around `center`; the centre itself when none is found.
engine::Vector3 RandomWalkablePoint(engine::Vector3 center, float range);

/// Where a pet appears: `distance` behind its master, turned off the master's back by the degrees that `drawAngle`
/// gives. It lies off the mesh when no drawn angle leads to a walkable point.
engine::Vector3 PetBirthPoint(engine::Vector3 master, engine::Vector3 masterForward, float distance,
                              const std::function<int()>& drawAngle);

}  // namespace rivod
