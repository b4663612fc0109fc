#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/asset.h"
#include "engine/core/handle.h"

namespace rivod::engine {
class ComponentType;
}

namespace rivod::script {

struct ListOps;
struct DictionaryOps;

/// An object of any host class, together with whatever keeps it safe to use.
struct HostObject {
    /// None for a destroyed entity. The object keeps the entity's Pin().
    static HostObject OfEntity(engine::EntityId id);
    /// A template stands for its root object.
    static HostObject OfAsset(std::shared_ptr<engine::Asset> asset);

    explicit operator bool() const { return type != nullptr; }
    /// False for none, and for an entity or asset that has been destroyed.
    bool IsAlive() const;
    /// The object's part of class `wanted`; null when it is of another class or its entity is gone.
    void* As(const std::type_info& wanted) const;
    template <class T>
    T* As() const {
        return static_cast<T*>(As(typeid(T)));
    }
    /// Whether the two are one object.
    bool operator==(const HostObject& other) const;

    /// The run-time class.
    const std::type_info* type = nullptr;
    /// The whole object. Null for an entity, which is looked up at each use.
    void* address = nullptr;
    /// The entity that the object is, or is a member of.
    engine::EntityId entity;
    /// Null for what outlives the machine anyway, such as a service.
    std::shared_ptr<void> owner;
    const ListOps* list = nullptr;
    const DictionaryOps* dictionary = nullptr;
};

/// A parameter that takes any scene object, component or asset, and the class `HostEngine.Object` above them all.
struct EngineObject {
    /// Throws Error for an object of another class.
    static EngineObject Of(const HostObject& object);
    /// False for none and for a destroyed one.
    explicit operator bool() const { return entity || engine::IsAlive(asset); }

    engine::Handle<engine::Entity> entity;
    std::shared_ptr<engine::Asset> asset;
};

/// A host class as a value. As a parameter it takes a class table, a type object or a full name.
class Type {
public:
    Type() = default;
    Type(std::string name, const std::type_info* info, const engine::ComponentType* component)
        : m_name(std::move(name)), m_info(info), m_component(component) {}

    /// The component or bound class of that full name, else none.
    static Type Find(std::string_view name);

    explicit operator bool() const { return !m_name.empty(); }
    const std::string& Name() const { return m_name; }
    /// Null for a component that has no binding.
    const std::type_info* Info() const { return m_info; }
    /// Throws Error for none and for a class that is no component.
    const engine::ComponentType& Component() const;
    bool IsComponent() const { return m_component != nullptr; }

    bool operator==(const Type& other) const { return m_name == other.m_name; }

private:
    std::string m_name;
    const std::type_info* m_info = nullptr;
    const engine::ComponentType* m_component = nullptr;
};

}  // namespace rivod::script
