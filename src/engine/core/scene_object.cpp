/*
 * Searches the object tree, sets state that others must hear of, and clones objects. Each search
 * pairs a walk, down, up or over the active roots, with a small visitor that stores what it finds
 * and gives true to end the walk. The walks read the tree through its plain views, so a visitor
 * must not change it. Creating, destroying, activating and moving objects is left to World, which
 * also supplies the active and the kept scene.
 */
#include "engine/core/scene_object.h"

#include "base/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// Depth first, until `visit` gives true.
template <class Visit>
bool WalkDown(const SceneObject& object, bool includeInactive, const Visit& visit) {
    // The start is visited even when it is inactive, since only children are tested. An inactive
    // child is skipped with its whole subtree.
    if (visit(object)) return true;
    for (const SceneObject* child : object.ChildView()) {
        if ((includeInactive || child->ActiveSelf()) && WalkDown(*child, includeInactive, visit)) return true;
    }
    return false;
}

template <class Visit>
void WalkUp(const SceneObject& start, bool includeInactive, const Visit& visit) {
    for (const SceneObject* object = &start; object; object = object->ParentView()) {
        // An inactive object is passed over but the walk goes on, because an ancestor may still be
        // active.
        if ((includeInactive || object->ActiveInHierarchy()) && visit(*object)) return;
    }
}

template <class Visit>
void WalkActive(const Visit& visit) {
    for (const Handle<SceneObject> root : SceneObject::AllRoots()) {
        if (root->ActiveInHierarchy() && WalkDown(*root, false, visit)) return;
    }
}

Handle<SceneObject> HandleOf(const SceneObject& object) {
    return Handle<SceneObject>::FromId(object.Id());
}

/// The active object that `path` leads to when its first name is that of `object`.
Handle<SceneObject> Follow(const SceneObject& object, std::string_view path) {
    // The whole name must fit, and the rest be empty or begin with "/". At object "Arm",
    // "Arm/Hand" leaves "/Hand" and the children are asked for "Hand", while "Army" leaves "y" and
    // fails.
    if (!object.ActiveInHierarchy() || !path.starts_with(object.Name())) return {};
    path.remove_prefix(object.Name().size());
    if (path.empty()) return HandleOf(object);
    if (path.front() != '/') return {};
    // Siblings may share a name, so when one leads nowhere the next is tried.
    for (const SceneObject* child : object.ChildView()) {
        if (const auto found = Follow(*child, path.substr(1))) return found;
    }
    return {};
}

// The visitor keeps references to both arguments and must not outlive them. A miss stores an empty
// handle.
auto First(const ComponentType& type, Handle<Component>& found) {
    return [&](const SceneObject& object) { return static_cast<bool>(found = object.GetComponent(type)); };
}

auto Every(const ComponentType& type, std::vector<Handle<Component>>& found) {
    return [&](const SceneObject& object) {
        for (Component* component : object.ComponentView()) {
            if (type.Matches(*component)) found.emplace_back(component);
        }
        return false;
    };
}

SceneObject* ObjectOf(Handle<Transform> transform) {
    return transform ? transform->Object().Get() : nullptr;
}

/// `place` poses the copy before any of its components is created.
template <class Place>
Handle<SceneObject> CloneAndPlace(SceneObject& original, Handle<Transform> parent, const Place& place) {
    World& world = World::Get();
    SceneObject& copy = world.Clone(original, ObjectOf(parent), world.ActiveScene(), "(Clone)");
    world.AfterRead(copy);
    // The copy may no longer be live after AfterRead, and then it is not posed. Placing precedes
    // RefreshActivation, so whatever becomes active there already has its pose.
    if (IsLive(copy)) place(*copy.GetTransform());
    world.RefreshActivation(copy);
    world.NotifyChildrenChanged(ObjectOf(parent));
    return &copy;
}

}  // namespace

SceneObject::~SceneObject() = default;

Handle<SceneObject> SceneObject::Create(std::string name, Handle<Transform> parent) {
    return &World::Get().NewObject(std::move(name), ObjectOf(parent), World::Get().ActiveScene());
}

std::vector<Handle<SceneObject>> SceneObject::AllRoots() {
    std::vector<Handle<SceneObject>> roots;
    for (const Scene& scene : Scenes::All()) std::ranges::copy(scene.Roots(), std::back_inserter(roots));
    std::ranges::copy(World::RootsOf(World::Get().KeptScene()), std::back_inserter(roots));
    return roots;
}

Handle<SceneObject> SceneObject::Find(std::string_view path) {
    Handle<SceneObject> found;
    // "/Arm/Hand" tries only the roots, with "Arm/Hand". Without the slash each active object is
    // tried as the start, so a match may lie deep in a tree.
    if (path.starts_with('/')) {
        for (const Handle<SceneObject> root : AllRoots()) {
            if ((found = Follow(*root, path.substr(1)))) break;
        }
    } else {
        WalkActive([&](const SceneObject& object) { return static_cast<bool>(found = Follow(object, path)); });
    }
    return found;
}

Handle<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    Handle<SceneObject> found;
    WalkActive([&](const SceneObject& object) { return object.Tag() == tag && (found = HandleOf(object)); });
    return found;
}

std::vector<Handle<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<Handle<SceneObject>> found;
    WalkActive([&](const SceneObject& object) {
        if (object.Tag() == tag) found.push_back(HandleOf(object));
        return false;
    });
    return found;
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return base::LogError("{0}: there is no layer {1}", m_name, layer);
    // The new layer is stored before the callbacks run, so they can read it. Setting the same
    // layer again notifies nobody.
    if (std::exchange(m_layer, layer) == layer) return;
    ForEachComponent<Component>([](Component& component) { base::Guarded([&] { component.OnLayerChanged(); }); });
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // The layer is checked again before each child. A rejected number such as -1 leaves m_layer
    // unchanged, so it is logged once and no child is touched. A callback that sets another layer
    // also ends the loop.
    for (std::size_t i = 0; i < m_children.size() && m_layer == layer; ++i) m_children[i]->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active) World::Get().RefreshActivation(*this);
}

Scene SceneObject::GetScene() const {
    return World::Get().SceneOf(const_cast<SceneObject&>(*this));
}

std::shared_ptr<void> SceneObject::Pin() const {
    // Only roots carry m_template, so a child asks upwards. The result is null when the root has
    // no living template.
    return m_parent ? m_parent->Pin() : m_template.lock();
}

Handle<Component> SceneObject::AddComponent(const ComponentType& type) {
    return &World::Get().AddComponent(*this, type);
}

Handle<Component> SceneObject::GetComponent(const ComponentType& type) const {
    for (Component* component : m_components) {
        // Equal type pointers are a shortcut for an exact match. The first fit in list order wins,
        // so a subclass listed earlier comes before an exact match.
        if (component->m_type == &type || type.Matches(*component)) return component;
    }
    return {};
}

std::vector<Handle<Component>> SceneObject::GetComponents(const ComponentType& type) const {
    std::vector<Handle<Component>> found;
    Every(type, found)(*this);
    return found;
}

Handle<Component> SceneObject::GetComponentInChildren(const ComponentType& type, bool includeInactive) const {
    Handle<Component> found;
    WalkDown(*this, includeInactive, First(type, found));
    return found;
}

std::vector<Handle<Component>> SceneObject::GetComponentsInChildren(const ComponentType& type,
                                                                    bool includeInactive) const {
    std::vector<Handle<Component>> found;
    WalkDown(*this, includeInactive, Every(type, found));
    return found;
}

Handle<Component> SceneObject::GetComponentInParent(const ComponentType& type, bool includeInactive) const {
    Handle<Component> found;
    // Unlike the search in the children, this one skips the object itself when it is inactive.
    WalkUp(*this, includeInactive, First(type, found));
    return found;
}

std::vector<Handle<Component>> SceneObject::GetComponentsInParent(const ComponentType& type,
                                                                  bool includeInactive) const {
    std::vector<Handle<Component>> found;
    WalkUp(*this, includeInactive, Every(type, found));
    return found;
}

bool SceneObject::SendMessage(std::string_view method, const base::Json& argument) {
    bool received = false;
    ForEachComponent<Component>([&](Component& component) {
        if (!component.Type().Fields().HasMethod(method)) return;
        // Set before the call, so a method that fails still counts as received.
        received = true;
        base::Guarded([&] { component.CallMethod(method, argument); });
    });
    return received;
}

void Destroy(Handle<Entity> entity, float delay) {
    if (!entity) return;
    // CloneAndPlace and Instantiate dereference an object's transform unchecked, so it must not go
    // before its object.
    if (entity.As<Transform>()) return base::LogError("a transform is destroyed only with its object");
    World::Get().DestroyLater(entity, delay);
}

void DestroyImmediate(Handle<Entity> entity) {
    if (!entity) return;
    if (entity.As<Transform>()) return base::LogError("a transform is destroyed only with its object");
    World::Get().DestroyNow(*entity);
}

void KeepAcrossLoads(Handle<SceneObject> object) {
    World::Get().MoveRoot(World::RootOf(*object), World::Get().KeptScene());
}

Handle<SceneObject> Instantiate(Handle<SceneObject> original, Handle<Transform> parent, bool keepWorldPose) {
    if (parent && !keepWorldPose) return CloneAndPlace(*original, parent, [](Transform&) {});
    const Transform& from = *original->GetTransform();
    if (!parent && !from.Parent()) return CloneAndPlace(*original, parent, [](Transform&) {});
    // Left are copies whose local pose would put them elsewhere. An original at local x 1 under an
    // unrotated, unscaled parent at x 5 gives a root copy at x 6, even without `keepWorldPose`.
    return CloneAndPlace(*original, parent, [&](Transform& copy) { World::CopyWorldPose(from, copy); });
}

Handle<SceneObject> Instantiate(Handle<SceneObject> original, Vector3 position, Quaternion rotation,
                                Handle<Transform> parent) {
    return CloneAndPlace(*original, parent, [&](Transform& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

Handle<Component> InstantiateComponent(Handle<Component> original, Handle<Transform> parent, bool keepWorldPose) {
    const ComponentType& type = original->Type();
    const auto siblings = original->Object()->GetComponents(type);
    // An object may have several components of one type, so the place among them identifies the
    // copy: the second has index 1 and leads to copies[1].
    const std::size_t index = std::ranges::find(siblings, original) - siblings.begin();
    const Handle<SceneObject> copy = Instantiate(original->Object(), parent, keepWorldPose);
    if (!copy) return {};
    const auto copies = copy->GetComponents(type);
    // The copy may hold fewer components than the original did, and then the result is empty.
    return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace rivod::engine
