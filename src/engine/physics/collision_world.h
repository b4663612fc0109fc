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

    /// Appends the nearest hit on each collider, in no order. The ray must be finite.
    void Cast(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RayHit>& hits);
    /// Appends, once each, the overlaps that hold a trigger and a body and do not lie within one body, until
    /// `overlaps` holds `most`; gives false when it stopped there with more to find.
    bool FindTriggerOverlaps(std::vector<Overlap>& overlaps, std::size_t most);

private:
    struct State;

    void CarryOverChanges();

    std::unique_ptr<State> m_state;
    std::vector<Handle<Collider>> m_changed;
};

}  // namespace rivod::engine
