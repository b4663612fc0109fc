#pragma once

#include <vector>

#include "engine/physics/collision_world.h"

namespace rivod::engine {

/// The service that compares each physics step's overlaps with the last one's and tells the TriggerListeners.
class Triggers {
public:
    Triggers();

private:
    void Step();

    // Both are kept so that a step allocates nothing.
    std::vector<CollisionWorld::Overlap> m_previous;
    std::vector<CollisionWorld::Overlap> m_current;
};

}  // namespace rivod::engine
