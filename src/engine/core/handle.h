#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/delegate.h"
#include "base/error.h"
#include "engine/core/host_memory.h"

namespace rivod::engine {

class Entity;

/// A place in the entity table and the generation that lived there. All zero names nothing.
struct EntityId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const EntityId&) const = default;
};

namespace detail {

struct EntitySlot {
    Entity* entity;
    std::uint32_t generation;
};
extern EntitySlot* entitySlots;

}  // namespace detail

/// What scene objects and components share: they are owned by their scene and held by Handle. Main thread only.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    EntityId Id() const { return m_id; }
    /// Never 0 and never reused.
    int InstanceId() const { return m_instanceId; }
    /// For an entity inside a template, what keeps that template from being unloaded as unused; else null.
    virtual std::shared_ptr<void> Pin() const = 0;

    /// How many objects and components exist.
    static int LiveCount();
    /// Whether a script's call made this for itself: what the client makes, for itself or for a script's request,
    /// is its own.
    bool MadeForScript() const { return m_charge.Bytes() > 0; }

protected:
    Entity();

private:
    friend class World;

    /// Makes every handle to this false. The memory stays until the frame is over.
    void Retire();
    /// Makes the handles to `other` lead here.
    void TakeIdentityOf(Entity& other);

    EntityId m_id;
    int m_instanceId;
    /// What a script's call that created this was charged.
    HostMemory::Charge m_charge;
};

/// A reference to an object or component that turns false once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* entity) : m_id(entity ? entity->Id() : EntityId{}) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(Handle<Derived> other)
        : m_id(other.Id()) {}

    /// The caller vouches that `id` names a T.
    static Handle FromId(EntityId id) {
        Handle handle;
        handle.m_id = id;
        return handle;
    }

    EntityId Id() const { return m_id; }
    explicit operator bool() const { return Find() != nullptr; }

    /// Null when empty. The pointer is good until the frame ends: never store it.
    T* Get() const { return static_cast<T*>(Find()); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        Entity* entity = Find();
        if (!entity) base::ThrowNullReference();
        return *static_cast<T*>(entity);
    }

    /// Empty when the target is of another class.
    template <class Other>
    Handle<Other> As() const {
        return dynamic_cast<Other*>(Find());
    }

    /// Identity: handles to two destroyed objects differ, so that they stay usable as keys.
    template <class Other>
    bool operator==(const Handle<Other>& other) const {
        return m_id == other.Id();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Entity* Find() const {
        const detail::EntitySlot& slot = detail::entitySlots[m_id.index];
        return slot.generation == m_id.generation ? slot.entity : nullptr;
    }

    EntityId m_id;
};

/// A method of a component as a callback that does nothing once the component is gone, and that `-=` finds again.
template <std::derived_from<Entity> T, class Method>
auto Bind(T* owner, Method method) {
    return base::BindMethod(Handle<T>(owner), method);
}

}  // namespace rivod::engine

template <class T>
struct std::hash<rivod::engine::Handle<T>> {
    std::size_t operator()(const rivod::engine::Handle<T>& handle) const noexcept { return handle.Id().index; }
};
