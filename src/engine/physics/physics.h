#pragma once

#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"

namespace rivod::engine {

struct RayHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    /// The collider's; empty once it is gone.
    Handle<SceneObject> Object() const;
    Handle<Transform> GetTransform() const;
};

/// Queries among the enabled colliders of all scenes. They hit triggers, give one hit for each collider, ignore a
/// collider that they start in, and see every move made so far. Not-a-number in a query is logged and hits nothing.
class Physics {
public:
    static constexpr LayerMask kDefaultLayers = ~LayerMask::Of(Layers::kIgnoreRays);

    /// The nearest hit.
    static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                         LayerMask layers = kDefaultLayers);
    /// A ray gives no more hits than this, the nearest; an error says so once, until a ray gives fewer again.
    static constexpr std::size_t kMostHits = 4096;

    /// Nearest first.
    static std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                          LayerMask layers = kDefaultLayers);
    static std::optional<RayHit> Linecast(Vector3 from, Vector3 to, LayerMask layers = kDefaultLayers);
};

}  // namespace rivod::engine
