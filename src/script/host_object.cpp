/*
 * Represents host objects to scripts and turns them back into typed pointers, engine objects and
 * types. An entity is kept by id without an address and looked up at each use, so its end is
 * noticed; an asset is kept by address together with its owner. Casts start from the object's
 * run-time type and go up to the wanted one.
 */
#include "script/host_object.h"

#include "engine/assets/template.h"
#include "script/machine/class_relations.h"
#include "script/machine/classes.h"

namespace rivod::script {
namespace {

engine::Entity* FindEntity(engine::EntityId id) {
    return engine::Handle<engine::Entity>::FromId(id).Get();
}

}  // namespace

HostObject HostObject::OfEntity(engine::EntityId id) {
    const engine::Entity* entity = FindEntity(id);
    return entity ? HostObject{&typeid(*entity), nullptr, id, entity->Pin()} : HostObject();
}

HostObject HostObject::OfAsset(std::shared_ptr<engine::Asset> asset) {
    if (!asset) return {};
    // A template is given as its root entity, not as an asset.
    if (const auto* tree = dynamic_cast<const engine::Template*>(asset.get())) return OfEntity(tree->Root().Id());
    engine::Asset& whole = *asset;
    // The cast to void* finds the start of the complete object, which is the address that goes
    // with its run-time type.
    return {&typeid(whole), dynamic_cast<void*>(&whole), {}, std::move(asset)};
}

bool HostObject::IsAlive() const {
    // Comes first, because an object that has an address as well is dead once its entity is gone.
    if (entity != engine::EntityId{} && !FindEntity(entity)) return false;
    const auto* asset = address ? As<engine::Asset>() : nullptr;
    // An asset can be destroyed while an owner still holds it.
    return type && !(asset && asset->IsDestroyed());
}

void* HostObject::As(const std::type_info& wanted) const {
    engine::Entity* living = FindEntity(entity);
    if (!living && entity != engine::EntityId{}) return nullptr;
    // With both an id and an address, the entity must live but the address is what gets cast.
    if (address) return Upcast(address, *type, wanted);
    return living ? Upcast(dynamic_cast<void*>(living), typeid(*living), wanted) : nullptr;
}

bool HostObject::operator==(const HostObject& other) const {
    // An object and its first field can share an address, so the type must tell them apart.
    // Without an address the id is enough.
    return entity == other.entity && address == other.address && (!address || type == other.type);
}

EngineObject EngineObject::Of(const HostObject& object) {
    if (!object) return {};
    if (!object.address) return {engine::Handle<engine::Entity>::FromId(object.entity)};
    auto* asset = object.As<engine::Asset>();
    if (!asset) throw base::Error("{0} is no engine object", ReadableName(*object.type));
    // Shares ownership with the object's owner while pointing at the asset.
    return {{}, std::shared_ptr<engine::Asset>(object.owner, asset)};
}

HostObject Convert<EngineObject>::Wrap(const EngineObject& value) {
    return value.asset ? HostObject::OfAsset(value.asset) : HostObject::OfEntity(value.entity.Id());
}

Type Type::Find(std::string_view name) {
    const auto& bound = engine::Service<BoundTypes>().byName;
    if (const auto found = bound.find(name); found != bound.end()) {
        // The component is null for a bound type that is not one.
        return {found->first, found->second, engine::ComponentType::Find(*found->second)};
    }
    const engine::ComponentType* component = engine::ComponentType::Find(name);
    if (!component) return {};
    // The component's own name can differ from the one asked for, so the bound types are searched
    // again. If it is not bound, the result has a component but no host type.
    const auto found = bound.find(component->Name());
    return {std::string(component->Name()), found == bound.end() ? nullptr : found->second, component};
}

const engine::ComponentType& Type::Component() const {
    if (!m_component) throw base::Error("component type expected, got {0}", *this ? m_name : "no known type");
    return *m_component;
}

void Convert<Type>::Push(Stack& stack, const Type& value) {
    stack.PushObject(Wrap(value));
}

HostObject Convert<Type>::Wrap(const Type& value) {
    return value ? Adopt(new Type(value)) : HostObject();
}

}  // namespace rivod::script
