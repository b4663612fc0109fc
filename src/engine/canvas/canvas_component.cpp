/*
 * Finds or creates the rectangle of a component's object and passes notifications down the active
 * tree.
 */
#include "engine/canvas/canvas_component.h"

#include "base/log.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {

Handle<RectTransform> CanvasComponent::GetRectTransform() const {
    const Handle<RectTransform> rect = GetTransform().As<RectTransform>();
    return rect ? rect : Object()->AddComponent<RectTransform>();
}

void CanvasComponent::Broadcast(void (CanvasComponent::*notification)()) const {
    if (!Object()->ActiveInHierarchy()) return;
    for (const Handle<CanvasComponent> listener : GetComponentsInChildren<CanvasComponent>()) {
        // An earlier listener may have destroyed this one, so its handle is tested right before
        // the call.
        if (listener) base::Guarded([&] { ((*listener).*notification)(); });
    }
}

}  // namespace rivod::engine
