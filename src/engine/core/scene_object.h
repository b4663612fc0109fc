#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace rivod::engine {

/// A named node of a scene's tree, which owns its components and children.
///
/// A search for T finds subclasses too. Searches down the tree are depth first and start with the object itself.
class SceneObject final : public Entity {
public:
    /// An active object with only a transform: a root of the active scene, or the last child of `parent`.
    static Handle<SceneObject> Create(std::string name = "New Object", Handle<Transform> parent = {});

    /// Among active objects: a name at any depth, a path, or with a leading "/" a path from a root.
    static Handle<SceneObject> Find(std::string_view path);
    static Handle<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Handle<SceneObject>> FindAllWithTag(std::string_view tag);
    /// Every root of every loaded scene, the kept objects included.
    static std::vector<Handle<SceneObject>> AllRoots();
    template <class T>
    static std::vector<Handle<T>> FindAllOfType();
    template <class T>
    static Handle<T> FindOfType();

    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    /// Throws Error "not enough memory" when a script's call sets a long name that does not fit.
    void SetName(std::string name) {
        HostMemory::Charge charge = HostMemory::Take(NameCost(name));
        m_name = std::move(name);
        m_nameCharge = std::move(charge);
    }
    /// What a script's call is charged for a name: nothing for one short enough to live inside the object.
    static std::size_t NameCost(std::string_view name) { return name.size() > kShortName ? name.size() + 1 : 0; }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    /// A number outside the layers is logged and ignored.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Handle<Transform> GetTransform() const { return m_transform; }
    /// Invalid inside a template.
    Scene GetScene() const;
    std::shared_ptr<void> Pin() const override;

    /// Adding a subclass of Transform replaces the transform: handles, children and pose carry over.
    /// Throws Error for an abstract class.
    Handle<Component> AddComponent(const ComponentType& type);
    template <class T>
    Handle<T> AddComponent() {
        return Handle<T>::FromId(AddComponent(ComponentType::Of<T>()).Id());
    }
    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    Handle<Component> GetComponent(const ComponentType& type) const;
    std::vector<Handle<Component>> GetComponents(const ComponentType& type) const;
    Handle<Component> GetComponentInChildren(const ComponentType& type, bool includeInactive = false) const;
    std::vector<Handle<Component>> GetComponentsInChildren(const ComponentType& type,
                                                           bool includeInactive = false) const;
    Handle<Component> GetComponentInParent(const ComponentType& type, bool includeInactive = false) const;
    std::vector<Handle<Component>> GetComponentsInParent(const ComponentType& type, bool includeInactive = false) const;

    template <class T>
    Handle<T> GetComponent() const {
        return Handle<T>::FromId(GetComponent(ComponentType::Of<T>()).Id());
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return Typed<T>(GetComponents(ComponentType::Of<T>()));
    }
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        return Handle<T>::FromId(GetComponentInChildren(ComponentType::Of<T>(), includeInactive).Id());
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Typed<T>(GetComponentsInChildren(ComponentType::Of<T>(), includeInactive));
    }
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const {
        return Handle<T>::FromId(GetComponentInParent(ComponentType::Of<T>(), includeInactive).Id());
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInParent(bool includeInactive = false) const {
        return Typed<T>(GetComponentsInParent(ComponentType::Of<T>(), includeInactive));
    }

    /// Calls `visit(Interface&)` for each component that implements an interface. `visit` may add and destroy some.
    template <class Interface, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (std::size_t i = 0; i < m_components.size();) {
            Component* component = m_components[i];
            if (auto* found = dynamic_cast<Interface*>(component)) visit(*found);
            if (i < m_components.size() && m_components[i] == component) ++i;
        }
    }

    // Views for walks that run no callbacks: any change to the tree ends them.
    std::span<Component* const> ComponentView() const { return m_components; }
    std::span<SceneObject* const> ChildView() const { return m_children; }
    SceneObject* ParentView() const { return m_parent; }

    /// Calls the method on every component that lists it; false when none does.
    bool SendMessage(std::string_view method, const base::Json& argument = {});

private:
    friend class Component;
    friend class Transform;
    friend class World;

    /// Longer names take memory of their own.
    static constexpr std::size_t kShortName = 15;

    SceneObject() = default;

    template <class T>
    static std::vector<Handle<T>> Typed(const std::vector<Handle<Component>>& components) {
        std::vector<Handle<T>> typed;
        typed.reserve(components.size());
        for (const Handle<Component> component : components) typed.push_back(Handle<T>::FromId(component.Id()));
        return typed;
    }

    // What a walk down the tree reads comes first.
    Transform* m_transform = nullptr;
    SceneObject* m_parent = nullptr;
    bool m_watched = false;
    std::vector<SceneObject*> m_children;
    std::vector<Component*> m_components;
    std::string m_name;
    HostMemory::Charge m_nameCharge;
    std::string m_tag{kUntagged};
    /// What a loaded or cloned tree refers to and must keep from being unloaded as unused.
    std::shared_ptr<void> m_source;

    // Of roots only.
    detail::SceneData* m_scene = nullptr;
    SceneObject* m_previousRoot = nullptr;
    SceneObject* m_nextRoot = nullptr;
    std::weak_ptr<void> m_template;

    int m_layer = Layers::kDefault;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;
};

/// Destroys an object with its tree, or one component, at the end of the frame or after `delay` scaled seconds.
/// An empty handle is ignored.
void Destroy(Handle<Entity> entity, float delay = 0);
/// Destroys now. Safe from the target's own callbacks.
void DestroyImmediate(Handle<Entity> entity);

/// Takes a root out of its scene, so that it outlives scene loads. For a child it acts on the root.
void KeepAcrossLoads(Handle<SceneObject> object);

/// Copies a tree and appends "(Clone)" to its name. References inside the tree lead to the copies, the others stay.
/// Under a parent the copy keeps the original's local pose unless `keepWorldPose` is set. Throws Error for no original.
Handle<SceneObject> Instantiate(Handle<SceneObject> original, Handle<Transform> parent = {},
                                bool keepWorldPose = false);
Handle<SceneObject> Instantiate(Handle<SceneObject> original, Vector3 position, Quaternion rotation,
                                Handle<Transform> parent = {});
/// Clones the component's object and gives the component's copy.
Handle<Component> InstantiateComponent(Handle<Component> original, Handle<Transform> parent = {},
                                       bool keepWorldPose = false);
template <std::derived_from<Component> T>
Handle<T> Instantiate(Handle<T> original, Handle<Transform> parent = {}, bool keepWorldPose = false) {
    return Handle<T>::FromId(InstantiateComponent(original, parent, keepWorldPose).Id());
}

template <class T>
std::vector<Handle<T>> SceneObject::FindAllOfType() {
    std::vector<Handle<T>> all;
    for (const Handle<SceneObject> root : AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (const Handle<T> found : root->GetComponentsInChildren<T>()) all.push_back(found);
    }
    return all;
}

template <class T>
Handle<T> SceneObject::FindOfType() {
    for (const Handle<SceneObject> root : AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        if (const Handle<T> found = root->GetComponentInChildren<T>()) return found;
    }
    return {};
}

template <class T>
Handle<T> Component::GetComponent() const {
    return Object()->GetComponent<T>();
}

template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const {
    return Object()->GetComponentInChildren<T>(includeInactive);
}

template <class T>
Handle<T> Component::GetComponentInParent(bool includeInactive) const {
    return Object()->GetComponentInParent<T>(includeInactive);
}

template <class T>
std::vector<Handle<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return Object()->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace rivod::engine
