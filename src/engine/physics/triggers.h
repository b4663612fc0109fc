#pragma once

#include <unordered_set>
#include <vector>

#include "engine/physics/collision_world.h"

namespace rivod::engine {

/// The service that compares each physics step's overlaps with the last one's and tells the TriggerListeners.
///
/// Scripts make the triggers and the bodies, so a step's work grows with its overlaps alone: the last step's are looked
/// up in a set, a step takes no more than `kMostOverlaps`, and it visits no more than `kMostPairs` pairs of colliders
/// whose boxes touch, each body counted as one more, whether or not they hold a trigger. Past either bound the rest are
/// left out, their listeners hear nothing, and an error says so once, until they are fewer again.
class Triggers {
public:
    static constexpr std::size_t kMostOverlaps = 4096;
    static constexpr std::size_t kMostPairs = 65536;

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
    bool m_crowded = false;
};

}  // namespace rivod::engine
