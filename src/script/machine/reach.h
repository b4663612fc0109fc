#pragma once

#include "script/machine/class_relations.h"
#include "script/machine/machine.h"

// The read of a host object from the stack, which every call of a member function makes: inline, for the
// dispatcher's sake.

namespace rivod::script {

/// Like Stack::ThrowExpected, but where one class is wanted it names the class that came.
[[noreturn]] void ThrowWrongClass(const Stack& stack, int index, const std::type_info& wanted);

struct Reached {
    /// The wanted part of the object; null when that is gone or of another class.
    void* address = nullptr;
    bool ofClass = false;
};

[[gnu::always_inline]] inline Reached Reach(Machine& machine, const Box& box, const std::type_info& wanted) {
    HostType* type = box.type;
    void* whole = box.object.address;
    if (box.object.entity != engine::EntityId{}) {
        engine::Entity* entity = engine::Handle<engine::Entity>::FromId(box.object.entity).Get();
        if (!entity) {
            whole = nullptr;
        } else if (!whole && box.settled) {
            whole = reinterpret_cast<char*>(entity) - type->entityOffset;
        } else if (!whole) {
            whole = dynamic_cast<void*>(entity);
            // A transform keeps its identity when it becomes a rectangle transform.
            if (&typeid(*entity) != type->info) {
                type = &machine.classes.TypeOf(typeid(*entity));
            } else if (type->keepsIdentity) {
                type->entityOffset = reinterpret_cast<char*>(entity) - static_cast<char*>(whole);
                box.settled = true;
            }
        }
    }
    if (whole && type->isAsset) {
        if (static_cast<engine::Asset*>(type->Cast(whole, typeid(engine::Asset)))->IsDestroyed()) whole = nullptr;
    }
    if (!whole) return {nullptr, Derives(*type->info, wanted)};
    void* address = type->Cast(whole, wanted);
    return {address, address != nullptr};
}

/// `box` is the machine's box at the index, or null for any other value.
[[gnu::always_inline]] inline void* ReadObjectIn(const Stack& stack, const Box* box, int index,
                                                 const std::type_info& type) {
    const Reached reached = box ? Reach(stack.GetMachine(), *box, type) : Reached{nullptr, stack.IsNil(index)};
    if (!reached.ofClass) ThrowWrongClass(stack, index, type);
    return reached.address;
}

[[gnu::always_inline]] inline void* ReadObjectAt(const Stack& stack, int index, const std::type_info& type) {
    return ReadObjectIn(stack, stack.GetMachine().ToBox(stack.Lua(), index), index, type);
}

}  // namespace rivod::script
