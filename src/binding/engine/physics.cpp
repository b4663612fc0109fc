/*
 * Gives scripts ray queries, the collider components and the callback types that carry physics
 * results. The queries return RayHit values, which scripts can only read. The shape classes derive
 * from Collider and add their own dimensions to the trigger flag and bounds bound there.
 */
#include "engine/physics/physics.h"
#include "binding/binding.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace rivod::binding {

using namespace engine;

RIVOD_BINDING(HostEngine_PhysicsWrap) {
    Class<RayHit>(state, "HostEngine.RayHit")
        .Property<&RayHit::collider>("collider")
        .Property<&RayHit::point>("point")
        .Property<&RayHit::normal>("normal")
        .Property<&RayHit::distance>("distance")
        .Property<&RayHit::Object>("sceneObject")
        .Property<&RayHit::GetTransform>("transform");
    // Defaults fill from the end, so a script that wants to choose layers for Raycast must pass a
    // distance too. Linecast has no distance to default, since its end point already limits it.
    Library(state, "HostEngine.Physics")
        .Function<&Physics::Raycast>("Raycast", {kInfinity, Physics::kDefaultLayers})
        .Function<&Physics::RaycastAll>("RaycastAll", {kInfinity, Physics::kDefaultLayers})
        .Function<&Physics::Linecast>("Linecast", {Physics::kDefaultLayers});
    Class<RigidBody, Component>(state, "HostEngine.RigidBody");
    Class<Collider, Component>(state, "HostEngine.Collider")
        .Property<&Collider::IsTrigger, &Collider::SetTrigger>("isTrigger")
        .Property<&Collider::WorldBounds>("bounds");
    Class<BoxCollider, Collider>(state, "HostEngine.BoxCollider")
        .Property<&BoxCollider::Center, &BoxCollider::SetCenter>("center")
        .Property<&BoxCollider::Size, &BoxCollider::SetSize>("size");
    Class<SphereCollider, Collider>(state, "HostEngine.SphereCollider")
        .Property<&SphereCollider::Center, &SphereCollider::SetCenter>("center")
        .Property<&SphereCollider::Radius, &SphereCollider::SetRadius>("radius");
    Class<CapsuleCollider, Collider>(state, "HostEngine.CapsuleCollider")
        .Property<&CapsuleCollider::Center, &CapsuleCollider::SetCenter>("center")
        .Property<&CapsuleCollider::Radius, &CapsuleCollider::SetRadius>("radius")
        .Property<&CapsuleCollider::Height, &CapsuleCollider::SetHeight>("height");
    Class<MeshCollider, Collider>(state, "HostEngine.MeshCollider");
}

// Each line ties a script delegate name to the C++ signature it stands for; the argument types
// must agree with what the engine passes when it calls back.
RIVOD_CALLBACK("System.Action_HostEngine_Collider", base::Action<Handle<Collider>>);
RIVOD_CALLBACK("System.Action_HostEngine_Collider_bool", base::Action<Handle<Collider>, bool>);
RIVOD_CALLBACK("System.Action_HostEngine_RayHits", base::Action<std::vector<RayHit>>);

}  // namespace rivod::binding
