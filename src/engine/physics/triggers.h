#pragma once

#include <unordered_set>
#include <vector>

#include "engine/physics/collision_world.h"

namespace rivod::engine {

/// The service that compares each physics step's overlaps with the last one's and tells the TriggerListeners.
///
/// Scripts make the triggers, so a step's work grows with its overlaps alone: the last step's are looked up in a set,
/// and a step takes no more than `kMostOverlaps`. Past that the rest are left out, their listeners hear nothing, and
/// an error says so once, until the overlaps are fewer again.
class Triggers {
public:
    static constexpr std::size_t kMostOverlaps = 4096;

    Triggers();

private:
    struct Pair {
        EntityId first;
        EntityId second;

        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const Pair& pair) const;
    };

    void Step();

    // All are kept so that a step allocates nothing once they have grown.
    std::vector<CollisionWorld::Overlap> m_previous;
    std::vector<CollisionWorld::Overlap> m_current;
    std::unordered_set<Pair, PairHash> m_previousPairs;
    std::unordered_set<Pair, PairHash> m_currentPairs;
    bool m_full = false;
};

}  // namespace rivod::engine
