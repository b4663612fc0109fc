#pragma once

#include "engine/core/scene_object.h"

namespace rivod::engine {

/// Calls `visit(T&)` for each active and enabled component of the object that is a T, which may be an interface.
template <class T, class Visit>
void ForEachEnabled(const SceneObject& object, Visit&& visit) {
    object.ForEachComponent<Component>([&](Component& component) {
        if (!component.IsActiveAndEnabled()) return;
        if (auto* found = dynamic_cast<T*>(&component)) visit(*found);
    });
}

/// The first of them, or null.
template <class T>
T* FindEnabled(const SceneObject& object) {
    for (Component* component : object.ComponentView()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
}

}  // namespace rivod::engine
