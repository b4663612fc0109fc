// How World makes, copies and moves objects.
#include "base/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// Walks of the tree recurse, so scripts must not be able to make it arbitrarily deep.
constexpr int kDeepestTree = 512;

/// By the original's slot. An entry counts only during the cloning that wrote it.
struct CloneEntry {
    std::uint64_t cloning = 0;
    EntityId original;
    EntityId copy;
};
std::vector<CloneEntry> clones;
std::uint64_t cloning = 0;

void NoteClone(const Entity& original, const Entity& copy) {
    if (original.Id().index >= clones.size()) clones.resize(2 * original.Id().index);
    clones[original.Id().index] = {cloning, original.Id(), copy.Id()};
}

std::size_t ObjectCost() {
    return HostMemory::kEntityOverhead + sizeof(SceneObject);
}

/// What a copy of the tree is charged, its names aside.
std::size_t TreeCost(const SceneObject& object) {
    std::size_t cost = ObjectCost();
    for (const Component* component : object.ComponentView()) cost += component->Type().Cost() + component->HeldBytes();
    for (const SceneObject* child : object.ChildView()) cost += TreeCost(*child);
    return cost;
}

std::size_t NamesCost(const SceneObject& object) {
    std::size_t cost = SceneObject::NameCost(object.Name());
    for (const SceneObject* child : object.ChildView()) cost += NamesCost(*child);
    return cost;
}

int HeightOf(const SceneObject& object) {
    int below = 0;
    for (const SceneObject* child : object.ChildView()) below = std::max(below, HeightOf(*child));
    return below + 1;
}

/// Fields are listed for the most derived class.
void* FieldOwner(Component& component) {
    return dynamic_cast<void*>(&component);
}

}  // namespace

EntityId CloneOf(EntityId original) {
    if (original.index >= clones.size()) return original;
    const CloneEntry& entry = clones[original.index];
    return entry.cloning == cloning && entry.original == original ? entry.copy : original;
}

SceneObject& World::RootOf(SceneObject& object) {
    return object.m_parent ? RootOf(*object.m_parent) : object;
}

void World::SetSource(SceneObject& object, std::shared_ptr<void> source) {
    object.m_source = std::move(source);
}

void World::SetTemplate(SceneObject& root, std::weak_ptr<void> owner) {
    root.m_template = std::move(owner);
}

void World::Collect(SceneObject& root, std::vector<Component*>& components) {
    for (Component* component : root.m_components) components.push_back(component);
    for (SceneObject* child : root.m_children) Collect(*child, components);
}

void World::CheckDepth(const SceneObject* parent, const SceneObject* subtree) {
    if (!parent) return;
    int depth = subtree ? HeightOf(*subtree) : 1;
    for (; parent; parent = parent->m_parent) ++depth;
    if (depth > kDeepestTree) throw base::Error("objects can't be nested more than {0} deep", kDeepestTree);
}

void World::ChainChildren(SceneObject& parent) {
    Transform& above = *parent.m_transform;
    Transform** next = &above.m_firstChild;
    for (const SceneObject* child : parent.m_children) {
        Transform& transform = *child->m_transform;
        transform.m_above = &above;
        *next = &transform;
        next = &transform.m_nextSibling;
    }
    *next = nullptr;
}

void World::NoteWatchers(SceneObject& object) {
    if (object.m_transform) object.m_transform->m_watched = object.m_watched;
}

void World::Link(SceneObject& object, SceneObject* parent, detail::SceneData& scene) {
    object.m_parent = parent;
    Transform& transform = *object.m_transform;
    transform.m_nextSibling = nullptr;
    if (parent) {
        auto& siblings = parent->m_children;
        transform.m_above = parent->m_transform;
        (siblings.empty() ? transform.m_above->m_firstChild : siblings.back()->m_transform->m_nextSibling) = &transform;
        return siblings.push_back(&object);
    }
    transform.m_above = nullptr;
    object.m_scene = &scene;
    object.m_previousRoot = std::exchange(scene.lastRoot, &object);
    (object.m_previousRoot ? object.m_previousRoot->m_nextRoot : scene.firstRoot) = &object;
    ++scene.rootCount;
}

void World::Unlink(SceneObject& object) {
    if (SceneObject* parent = std::exchange(object.m_parent, nullptr)) {
        auto& siblings = parent->m_children;
        const auto place = std::find(siblings.rbegin(), siblings.rend(), &object).base() - 1;
        Transform& transform = *object.m_transform;
        (place == siblings.begin() ? parent->m_transform->m_firstChild : (*(place - 1))->m_transform->m_nextSibling) =
            transform.m_nextSibling;
        transform.m_above = transform.m_nextSibling = nullptr;
        siblings.erase(place);
    } else if (detail::SceneData* scene = std::exchange(object.m_scene, nullptr)) {
        SceneObject* previous = std::exchange(object.m_previousRoot, nullptr);
        SceneObject* next = std::exchange(object.m_nextRoot, nullptr);
        (previous ? previous->m_nextRoot : scene->firstRoot) = next;
        (next ? next->m_previousRoot : scene->lastRoot) = previous;
        --scene->rootCount;
    }
}

Component& World::Make(const ComponentType& type, SceneObject& object) {
    if (type.IsAbstract()) throw base::Error("{0} is abstract and can't be added to an object", type.Name());
    HostMemory::Charge charge = HostMemory::Take(type.Cost());
    Component& component = *type.m_make();
    component.m_charge = std::move(charge);
    component.m_type = &type;
    component.m_object = &object;
    component.m_objectId = object.Id();
    object.m_watched |= component.m_watchesTransform;
    NoteWatchers(object);
    return component;
}

void World::CopyPose(const Transform& from, Transform& to) {
    to.m_localPosition = from.m_localPosition;
    to.m_localRotation = from.m_localRotation;
    to.m_localScale = from.m_localScale;
}

void World::CopyWorldPose(const Transform& from, Transform& to) {
    to.KeepWorldPose(from.Position(), from.Rotation(), from.LossyScale());
}

SceneObject& World::NewObject(std::string name, SceneObject* parent, detail::SceneData& scene) {
    CheckDepth(parent, nullptr);
    // Refused before anything is made, so that the transform's own charge can't fail halfway.
    HostMemory::Require(ObjectCost() + ComponentType::Of<Transform>().Cost() + SceneObject::NameCost(name));
    HostMemory::Charge charge = HostMemory::Take(ObjectCost());
    SceneObject& object = *new SceneObject();
    object.m_charge = std::move(charge);
    object.SetName(std::move(name));
    object.m_transform = static_cast<Transform*>(&Make(ComponentType::Of<Transform>(), object));
    object.m_components.push_back(object.m_transform);
    NoteWatchers(object);
    Link(object, parent, scene);
    RefreshActivation(object);
    NotifyChildrenChanged(parent);
    return object;
}

Component& World::AddComponent(SceneObject& object, const ComponentType& type) {
    if (!IsLive(object)) base::ThrowNullReference();
    if (type.Matches(*object.m_transform) && !type.IsAbstract()) return *object.m_transform;
    Component& component = Make(type, object);
    if (auto* transform = dynamic_cast<Transform*>(&component)) return ReplaceTransform(object, *transform);
    object.m_components.push_back(&component);
    Synchronise(component);
    return component;
}

Component& World::ReplaceTransform(SceneObject& object, Transform& replacement) {
    Transform& old = *object.m_transform;
    old.Invalidate();
    CopyPose(old, replacement);
    replacement.TakeIdentityOf(old);
    // The replacement takes the old one's place among the links; the old one still leads up and down, as its
    // object does, until it is freed.
    replacement.m_above = old.m_above;
    replacement.m_nextSibling = old.m_nextSibling;
    if (old.m_above) {
        Transform** place = &old.m_above->m_firstChild;
        while (*place != &old) place = &(*place)->m_nextSibling;
        *place = &replacement;
    }
    object.m_components.front() = object.m_transform = &replacement;
    NoteWatchers(object);
    ChainChildren(object);
    Finalise(old);
    Bury(old);
    replacement.OnLocalPositionWritten();
    Synchronise(replacement);
    // To the children this is a new parent, which may have a rectangle.
    std::vector<Component*> below;
    for (SceneObject* child : object.m_children) Collect(*child, below);
    for (Component* component : below) {
        if (IsLive(*component)) base::Guarded([&] { component->OnParentChanged(); });
    }
    return replacement;
}

SceneObject& World::CopyTree(SceneObject& original) {
    HostMemory::Charge charge = HostMemory::Take(ObjectCost());
    SceneObject& copy = *new SceneObject();
    copy.m_charge = std::move(charge);
    NoteClone(original, copy);
    copy.SetName(original.m_name);
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_source = original.m_source;

    copy.m_components.reserve(original.m_components.size());
    for (Component* from : original.m_components) {
        Component& to = Make(*from->m_type, copy);
        NoteClone(*from, to);
        to.m_enabled = from->m_enabled;
        from->m_type->Fields().Copy(FieldOwner(*from), FieldOwner(to));
        // What the fields copied, such as a long text, is the copy's to pay for too; Clone made room for it.
        if (const std::size_t held = from->HeldBytes()) to.m_charge = HostMemory::Take(to.Type().Cost() + held);
        copy.m_components.push_back(&to);
    }
    copy.m_transform = static_cast<Transform*>(copy.m_components.front());
    CopyPose(*original.m_transform, *copy.m_transform);
    NoteWatchers(copy);

    copy.m_children.reserve(original.m_children.size());
    for (SceneObject* child : original.m_children) {
        copy.m_children.emplace_back(&CopyTree(*child))->m_parent = &copy;
    }
    ChainChildren(copy);
    return copy;
}

SceneObject& World::Clone(SceneObject& original, SceneObject* parent, detail::SceneData& scene) {
    CheckDepth(parent, &original);
    std::vector<Component*> components;
    Collect(original, components);
    for (Component* component : components) base::Guarded([&] { component->OnBeforeWrite(); });
    // A copy that would not fit is refused whole, before its first object, rather than left half made. Its names
    // are charged as they are copied, so they are counted here too.
    HostMemory::Require(TreeCost(original) + NamesCost(original));
    // Against the process's ceiling too, as a script's copy of a large template makes all of it within the call.
    const ProcessMemory::Reservation making = ProcessMemory::Admit(TreeCost(original) + NamesCost(original));

    ++cloning;
    SceneObject& copy = CopyTree(original);
    components.clear();
    Collect(copy, components);
    for (Component* component : components) component->m_type->Fields().Remap(FieldOwner(*component));

    if (auto pin = original.Pin()) copy.m_source = std::move(pin);
    for (const SceneObject* above = original.m_parent; above && !copy.m_source; above = above->m_parent) {
        copy.m_source = above->m_source;
    }
    Link(copy, parent, scene);
    return copy;
}

void World::AfterRead(SceneObject& root) {
    std::vector<Component*> components;
    Collect(root, components);
    for (Component* component : components) {
        if (IsLive(*component)) base::Guarded([&] { component->OnAfterRead(); });
    }
}

void World::Reparent(SceneObject& object, SceneObject* parent, bool keepWorldPose) {
    if (object.m_dying || parent == object.m_parent) return;
    for (const SceneObject* above = parent; above; above = above->m_parent) {
        if (above == &object) throw base::Error("{0} can't become a child of itself", object.Name());
    }
    detail::SceneData& scene = *RootOf(object).m_scene;
    if (&scene == m_templates.get() && !object.m_template.expired()) {
        throw base::Error("{0} is a template: clone it instead of moving it", object.Name());
    }
    CheckDepth(parent, &object);

    Transform& transform = *object.m_transform;
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();

    SceneObject* previous = object.m_parent;
    Unlink(object);
    Link(object, parent, scene);
    transform.Invalidate();
    if (keepWorldPose) transform.KeepWorldPose(position, rotation, scale);

    std::vector<Component*> changed;
    SpreadActivation(object, changed);
    std::vector<Component*> moved;
    Collect(object, moved);
    for (Component* component : moved) {
        if (IsLive(*component)) base::Guarded([&] { component->OnParentChanged(); });
    }
    SynchroniseAll(changed);
    NotifyChildrenChanged(previous);
    NotifyChildrenChanged(parent);
}

void World::MoveRoot(SceneObject& root, detail::SceneData& scene) {
    if (root.m_dying || root.m_scene == &scene || root.m_scene == m_templates.get()) return;
    Unlink(root);
    Link(root, nullptr, scene);
    RefreshActivation(root);
}

void World::SetSiblingIndex(SceneObject& object, int index) {
    if (object.m_dying) return;
    if (SceneObject* parent = object.m_parent) {
        auto& siblings = parent->m_children;
        const auto from = std::ranges::find(siblings, &object);
        const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
        if (from == to) return;
        from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
        ChainChildren(*parent);
        return NotifyChildrenChanged(parent);
    }
    detail::SceneData& scene = *object.m_scene;
    Unlink(object);
    const std::vector<Handle<SceneObject>> others = RootsOf(scene);
    Link(object, nullptr, scene);
    for (std::size_t i = std::max(index, 0); i < others.size(); ++i) {
        Unlink(*others[i]);
        Link(*others[i], nullptr, scene);
    }
}

void World::NotifyChildrenChanged(SceneObject* parent) {
    if (!parent || parent->m_dying) return;
    parent->ForEachComponent<Component>([](Component& own) { base::Guarded([&] { own.OnChildrenChanged(); }); });
}

}  // namespace rivod::engine
