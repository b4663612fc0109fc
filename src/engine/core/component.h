#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace rivod::engine {

class Component;
class SceneObject;
class Transform;

/// A component class at run time: what makes, finds, reads and clones one by name.
class ComponentType {
public:
    template <class T>
    static const ComponentType& Of();
    /// By the full name given to RIVOD_COMPONENT, else null.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    static std::vector<const ComponentType*> All();
    static bool Register(const ComponentType& type, std::string_view name);

    std::string_view Name() const { return m_name; }
    /// Whether the component is of this class or a subclass.
    bool Matches(const Component& component) const { return m_matches(component); }
    bool IsAbstract() const { return m_make == nullptr; }
    const FieldList& Fields() const { return m_fields(); }
    /// What one component of the class is charged when a script's call adds it: its size, and a class's own
    /// `kHeldBytes` of what it holds besides.
    std::size_t Cost() const;

private:
    friend class Component;
    friend class World;

    const std::type_info* m_info = nullptr;
    Component* (*m_make)() = nullptr;
    bool (*m_matches)(const Component&) = nullptr;
    const FieldList& (*m_fields)() = nullptr;
    mutable std::string_view m_name;
    std::size_t m_size = 0;
    /// A bit for each pass whose callback the class turned out not to override.
    mutable unsigned m_idlePasses = 0;
};

/// Names a pending delayed call.
struct DelayedCallId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const DelayedCallId&) const = default;
};

/// A piece of behaviour on a scene object. Its constructor only sets defaults: the work starts in OnCreate, when the
/// object is attached and the fields are read. An error in a callback is logged and the frame goes on.
class Component : public Entity {
public:
    static void Describe(Fields<Component>&) {}

    ~Component() override;

    Handle<SceneObject> Object() const { return Handle<SceneObject>::FromId(m_objectId); }
    Handle<Transform> GetTransform() const;
    const std::string& Name() const;
    const ComponentType& Type() const { return *m_type; }
    std::shared_ptr<void> Pin() const override;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True from OnEnable to OnDisable.
    bool IsActiveAndEnabled() const { return m_running; }

    // Short for the same calls on Object().
    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs the routine to its first wait. It ends for good when the object is deactivated or this is destroyed; on an
    /// inactive object it is logged and never starts.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    /// Calls after `delay` scaled seconds, and then every `interval` when that is above 0. Calls are made while the
    /// object is inactive too, but never once this is destroyed, so they may capture `this`.
    DelayedCallId CallLater(float delay, std::function<void()> call, float interval = 0);
    void CancelCall(DelayedCallId id);
    void CancelAllCalls();
    bool IsCallPending(DelayedCallId id) const;

    /// Calls a method listed in Describe; false when there is none of that name.
    bool CallMethod(std::string_view method, const base::Json& argument = {});

    /// What this holds beyond its class's cost, as a script's call is charged for it; a copy is charged the same.
    virtual std::size_t HeldBytes() const { return 0; }
    /// What the client will make for this after it is made, as a canvas's rebuild makes the mesh of a text: a copy
    /// weighs it against the process's ceiling with the rest of the tree, before its first object.
    virtual std::size_t MadeLater() const { return 0; }

protected:
    Component() = default;

    /// Turns on OnTransformChanged.
    void WatchTransform();

private:
    friend class Scheduler;
    friend class SceneObject;
    friend class Transform;
    friend class World;

    enum Pass { kFixedUpdate, kUpdate, kLateUpdate, kPassCount };

    /// At once on an active object, else at its first activation; also when the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    // A class that overrides none of these three costs nothing per frame.
    virtual void OnFixedUpdate() { MarkIdle(kFixedUpdate); }
    virtual void OnUpdate() { MarkIdle(kUpdate); }
    virtual void OnLateUpdate() { MarkIdle(kLateUpdate); }
    virtual void OnDisable() {}
    /// Only after an OnCreate. Handles to this and its object are still true.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// This object or one above it has a new parent. Heard by inactive objects too, as are the next three.
    virtual void OnParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}
    /// The world pose went stale. Only take note here: it is heard again only after the pose has been read.
    virtual void OnTransformChanged() {}

    /// Before the fields are copied into a clone.
    virtual void OnBeforeWrite() {}
    /// After the fields of the whole tree were read from content or cloned, before any OnCreate.
    virtual void OnAfterRead() {}

    /// Within a pass, lower orders run first.
    virtual int UpdateOrder() const { return 0; }

    void MarkIdle(Pass pass);

    EntityId m_objectId;
    const ComponentType* m_type = nullptr;
    std::array<int, kPassCount> m_passIndex{-1, -1, -1};
    std::vector<detail::RoutineRun*> m_routines;
    bool m_enabled = true;
    bool m_created = false;
    bool m_creating = false;
    bool m_running = false;
    bool m_started = false;
    bool m_dying = false;
    bool m_watchesTransform = false;
    SceneObject* m_object = nullptr;
};

template <class T>
const ComponentType& ComponentType::Of() {
    static const ComponentType type = [] {
        ComponentType made;
        made.m_info = &typeid(T);
        made.m_name = typeid(T).name();
        made.m_size = sizeof(T);
        if constexpr (requires { T::kHeldBytes; }) made.m_size += T::kHeldBytes;
        if constexpr (std::is_default_constructible_v<T>) made.m_make = []() -> Component* { return new T(); };
        made.m_matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
        made.m_fields = &FieldsOf<T>;
        return made;
    }();
    return type;
}

}  // namespace rivod::engine

#define RIVOD_JOIN_TOKENS(a, b) a##b
#define RIVOD_JOIN(a, b) RIVOD_JOIN_TOKENS(a, b)

/// In a component's source file: makes it known to content and scripts by its full name, such as
/// "HostEngine.UI.Image" or "GameBase.PoolCtrl". Content may leave out the namespace.
#define RIVOD_COMPONENT(Class, name)                                       \
    [[maybe_unused]] static const bool RIVOD_JOIN(kRegistered, __LINE__) = \
        ::rivod::engine::ComponentType::Register(::rivod::engine::ComponentType::Of<Class>(), name)
