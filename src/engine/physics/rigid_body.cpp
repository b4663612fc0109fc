/*
 * Marks a body's colliders as changed both when the body is enabled and when it is disabled.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace rivod::engine {

void RigidBody::MarkColliders() {
    for (const Handle<Collider> collider : GetComponentsInChildren<Collider>()) collider->MarkChanged();
}

RIVOD_COMPONENT(RigidBody, "HostEngine.RigidBody");

}  // namespace rivod::engine
