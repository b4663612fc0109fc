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

/// What the client makes later for the components of the tree, such as the meshes of its texts.
std::size_t LaterCost(const SceneObject& object) {
    std::size_t cost = 0;
    for (const Component* component : object.ComponentView()) cost += component->MadeLater();
    for (const SceneObject* child : object.ChildView()) cost += LaterCost(*child);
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

Component& World::Make(const ComponentType& type, SceneObject& object, std::size_t held) {
    if (type.IsAbstract()) throw base::Error("{0} is abstract and can't be added to an object", type.Name());
    HostMemory::Charge charge = HostMemory::Take(type.Cost() + held);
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

/// Meters a script's copy as it is made. The weighing before the copy decides whether it begins; as it runs, its
/// thread's own count of the heap says what it has made, which leaves its admission. A copy that has made more than it
/// was admitted, while the process stands past its ceiling, stops at the next object or component that it makes.
struct World::CopyMeter {
    CopyMeter(ProcessMemory::Reservation& admitted, std::size_t weighed)
        : admitted(admitted), weighed(static_cast<std::int64_t>(weighed)) {}

    void Made() {
        if (!metered) return;
        const std::int64_t made = ProcessMemory::HeapHere() - start;
        if (made <= counted) return;
        // The heap counts it now: it leaves the admission, so that it is not counted twice.
        admitted.Made(std::min(made, weighed) - std::min(counted, weighed));
        counted = made;
        if (made > weighed && !ProcessMemory::Fits(0) && !ProcessMemory::FitsNow(0)) {
            throw ProcessMemory::NotEnoughMemory();
        }
    }

    ProcessMemory::Reservation& admitted;
    const std::int64_t weighed;
    /// Only what a script's call copies is stopped: the client's own copies, such as a scene's templates, are not.
    const bool metered = ProcessMemory::InScriptCall();
    const std::int64_t start = ProcessMemory::HeapHere();
    std::int64_t counted = 0;
    /// The copy's root, once it exists.
    SceneObject* root = nullptr;
};

SceneObject& World::CopyTree(SceneObject& original, SceneObject* parent, std::string name, CopyMeter& meter) {
    HostMemory::Charge charge = HostMemory::Take(ObjectCost());
    SceneObject& copy = *new SceneObject();
    copy.m_charge = std::move(charge);
    if (parent) {
        // The parent reserved room for its children.
        parent->m_children.push_back(&copy);
        copy.m_parent = parent;
    } else {
        meter.root = &copy;
    }
    NoteClone(original, copy);
    copy.SetName(std::move(name));
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_source = original.m_source;
    meter.Made();

    copy.m_components.reserve(original.m_components.size());
    for (Component* from : original.m_components) {
        // What the fields copy, such as a long text, is the copy's to pay for too; Clone has weighed it.
        Component& to = Make(*from->m_type, copy, from->HeldBytes());
        copy.m_components.push_back(&to);
        if (!copy.m_transform) copy.m_transform = static_cast<Transform*>(&to);
        NoteClone(*from, to);
        to.m_enabled = from->m_enabled;
        from->m_type->Fields().Copy(FieldOwner(*from), FieldOwner(to));
        meter.Made();
    }
    CopyPose(*original.m_transform, *copy.m_transform);
    NoteWatchers(copy);

    copy.m_children.reserve(original.m_children.size());
    for (SceneObject* child : original.m_children) CopyTree(*child, &copy, child->m_name, meter);
    ChainChildren(copy);
    return copy;
}

void World::Discard(SceneObject& copy) {
    for (SceneObject* child : copy.m_children) Discard(*child);
    for (Component* component : copy.m_components) delete component;
    delete &copy;
}

SceneObject& World::Clone(SceneObject& original, SceneObject* parent, detail::SceneData& scene,
                          std::string_view suffix) {
    CheckDepth(parent, &original);
    std::vector<Component*> components;
    Collect(original, components);
    for (Component* component : components) base::Guarded([&] { component->OnBeforeWrite(); });
    // A copy that would not fit is refused whole, before its first object, rather than left half made. Its names
    // are charged as they are copied, so they are counted here too, the root's with its suffix.
    std::string name = original.m_name + std::string(suffix);
    const std::size_t tree =
        TreeCost(original) + NamesCost(original) - SceneObject::NameCost(original.m_name) + SceneObject::NameCost(name);
    HostMemory::Require(tree);
    // Against the process's ceiling too, as a script's copy of a large template makes all of it within the call,
    // and with what the client makes for the copy in the frames after it.
    ProcessMemory::Reservation making = ProcessMemory::Admit(tree + LaterCost(original));

    ++cloning;
    CopyMeter meter(making, tree);
    try {
        CopyTree(original, nullptr, std::move(name), meter);
        components.clear();
        Collect(*meter.root, components);
        for (Component* component : components) component->m_type->Fields().Remap(FieldOwner(*component));
    } catch (...) {
        // Nothing has seen the copy: it goes at once, with its charges.
        if (meter.root) Discard(*meter.root);
        throw;
    }
    SceneObject& copy = *meter.root;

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
