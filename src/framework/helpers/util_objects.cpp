/*
 * Finds, creates and changes scene objects for the Util class. ObjectOf and NodeOf convert between
 * an object and its transform and pass an empty handle on, so the overloads can be chained without
 * tests of their own. CreateSubObj is the find-or-create step; GetOrCreateObjByPath repeats it for
 * each piece of a path, and the path form of GetOrAddComponent builds on that.
 */
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/helpers/util.h"
#include "framework/ports.h"

namespace rivod::HostFramework {
namespace {

Util::Object ObjectOf(Util::Node node) {
    return node ? node->Object() : nullptr;
}

Util::Node NodeOf(Util::Object object) {
    return object ? object->GetTransform() : nullptr;
}

}  // namespace

Util::Object Util::Child(Node node, std::string_view path) {
    return node ? ObjectOf(node->Find(path)) : nullptr;
}

Util::Object Util::Child(Object object, std::string_view path) {
    return Child(NodeOf(object), path);
}

Util::Object Util::Peer(Node node, std::string_view path) {
    // For a node without a parent, Child gets an empty handle and gives nothing.
    return node ? Child(node->Parent(), path) : nullptr;
}

Util::Object Util::Peer(Object object, std::string_view path) {
    return Peer(NodeOf(object), path);
}

void Util::ClearChild(Node node) {
    // Goes from the last child down, so the indices still to come stay valid even if a destroyed
    // child leaves the list at once.
    for (int i = node ? node->ChildCount() : 0; i > 0; --i) engine::Destroy(node->Child(i - 1)->Object());
}

Util::Node Util::FindInChildren(Node node, std::string_view name) {
    return node ? node->FindDescendant(name) : nullptr;
}

Util::Object Util::FindObjectInChildren(Node node, std::string_view name) {
    return ObjectOf(FindInChildren(node, name));
}

void Util::SetLayer(Object object, int layer) {
    if (object) object->SetLayerRecursively(layer);
}

Util::Object Util::CreateSubObj(Node parent, const std::string& name) {
    const Object found = parent ? Child(parent, name) : engine::SceneObject::Find(name);
    return found ? found : engine::SceneObject::Create(name, parent);
}

Util::Object Util::GetOrCreateObjByPath(std::string_view path) {
    Object object;
    // The first piece has no parent and is looked up among the active objects; each later one is
    // sought below the object before it. "UI//Panel" works like "UI/Panel", and a path without
    // pieces gives an empty handle.
    for (const std::string& name : base::Split(path, '/', base::EmptyPieces::Drop)) {
        object = CreateSubObj(NodeOf(object), name);
    }
    return object;
}

engine::Handle<engine::Component> Util::GetOrAddComponent(Object object, const engine::ComponentType& type) {
    if (!object) return {};
    const engine::Handle<engine::Component> found = object->GetComponent(type);
    return found ? found : object->AddComponent(type);
}

engine::Handle<engine::Component> Util::GetOrAddComponent(std::string_view path, const engine::ComponentType& type) {
    return GetOrAddComponent(GetOrCreateObjByPath(path), type);
}

std::string Util::GetGameObjectNodePath(Object object) {
    return object ? object->Path() : "";
}

void Util::SetAllSubNodeComponentsState(Object root, bool enabled, const engine::ComponentType& type) {
    if (!root) return;
    for (const engine::Handle<engine::Component> component : root->GetComponentsInChildren(type)) {
        // A request for a broad component type can bring transforms along, and these are left as
        // they are.
        if (component && !component.As<engine::Transform>()) component->SetEnabled(enabled);
    }
}

bool Util::TouchObjectbyName(engine::Vector2 screenPoint, std::string_view name) {
    const engine::Handle<engine::Camera> camera = engine::Camera::Main();
    // Every hit along the ray is considered, not just the nearest, so an object hidden behind
    // another still counts.
    return camera && std::ranges::any_of(engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint)),
                                         [&](const engine::RayHit& hit) { return hit.Object()->Name() == name; });
}

engine::Handle<engine::Camera> Util::GetUICamera() {
    // Without a registered GameInterface the pointer is null, and the caller gets an empty handle.
    GameInterface* interface = engine::Port<GameInterface>::Find();
    return interface ? interface->GetUICamera() : nullptr;
}

}  // namespace rivod::HostFramework
