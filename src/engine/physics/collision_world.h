#pragma once

#include <memory>
#include <vector>

#include "engine/physics/physics.h"

namespace rivod::engine {

/// The service that mirrors the enabled colliders in Bullet. Changes are only noted, and carried over before the next
/// query, so a collider at rest costs nothing.
class CollisionWorld {
public:
    /// Two colliders that touch, the older one first.
    struct Overlap {
        Handle<Collider> first;
        Handle<Collider> second;
    };

    CollisionWorld();
    ~CollisionWorld();

    /// For a collider that is new or has changed.
    void Refresh(Collider& collider);
    void Remove(Collider& collider);

    /// Appends the nearest hit on each collider, in no order, keeping the `most` nearest of them; gives false when it
    /// left hits out. The ray must be finite. Inside a script's call it ends with the call's time.
    bool Cast(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RayHit>& hits, std::size_t most);

    /// What FindTriggerOverlaps met.
    struct Search {
        /// It stopped at the bound of overlaps with more to find.
        bool overlapsFull = false;
        /// It stopped at the bound of pairs to visit.
        bool pairsFull = false;
    };
    /// Appends, once each, the overlaps that hold a trigger and a body and do not lie within one body, until
    /// `overlaps` holds `most`, visiting no more than `mostPairs` pairs of colliders whose boxes touch, each body
    /// counted as one more.
    Search FindTriggerOverlaps(std::vector<Overlap>& overlaps, std::size_t most, std::size_t mostPairs);

private:
    struct State;

    void CarryOverChanges();

    std::unique_ptr<State> m_state;
    std::vector<Handle<Collider>> m_changed;
};

}  // namespace rivod::engine
