/*
 * Turns each kind of ray query into one cast against the CollisionWorld service. Linecast makes a
 * ray and a length of its two points for Raycast, and Raycast takes the front of RaycastAll's
 * list, so the checks, the cap and the sorting done there serve all three.
 */
#include "engine/physics/physics.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/physics/collision_world.h"

namespace rivod::engine {

Handle<SceneObject> RayHit::Object() const {
    return collider ? collider->Object() : nullptr;
}

Handle<Transform> RayHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
    // An infinite maxDistance passes, since it is the default; only not-a-number is refused.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || std::isnan(maxDistance)) {
        base::LogError("the ray is not a finite number");
        return {};
    }
    std::vector<RayHit> hits;
    const Ray unit(ray.origin, ray.direction);
    // A Linecast between two equal points has length 0, so it casts nothing and gives no hits.
    if (maxDistance > 0 && unit.direction != Vector3::Zero()) {
        static bool s_cut = false;
        const bool cut = !Service<CollisionWorld>().Cast(unit, maxDistance, layers, hits, kMostHits);
        if (cut && !s_cut) base::LogError("a ray hit more than {0} colliders: it gives the nearest of them", kMostHits);
        s_cut = cut;
    }
    std::ranges::sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    const std::vector<RayHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<RayHit> Physics::Linecast(Vector3 from, Vector3 to, LayerMask layers) {
    return Raycast({from, to - from}, Vector3::Distance(from, to), layers);
}

}  // namespace rivod::engine
