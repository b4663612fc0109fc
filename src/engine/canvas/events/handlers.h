#pragma once

#include "base/log.h"
#include "engine/canvas/events/event_data.h"
#include "engine/core/scene_object.h"

// A component takes an event by inheriting its interface, publicly, beside Component. An event goes to the first
// object from the one hit upwards that has an enabled handler for it, and there to all of them.

namespace rivod::engine {

/// A finger came over the object or one below it. Every object on the way up hears this, not only the first.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

/// The finger left the object and all below it, or was lifted.
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

/// Goes to the object that took the down or, failing one, takes clicks, wherever the finger is. It comes early, with
/// `dragging` set, when another object starts to be dragged.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// Pressed and released over the same object, with no other object dragged in between. Comes after the up.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// At the press, on the object that would be dragged.
struct PotentialDragHandler {
    virtual ~PotentialDragHandler() = default;
    virtual void OnPotentialDrag(PointerEventData& event) = 0;
};

/// Begin and end go to the object that has the DragHandler.
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

/// In every frame in which the finger moves, once it has passed the threshold.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

/// A drag was released over the object. Comes before the end-drag.
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

/// The mouse wheel turned over the object.
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// A press outside the selected object's nearest SelectHandler clears the selection.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& event) = 0;
};

struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& event) = 0;
};

/// In every frame, on the selected object, after the pointer events.
struct UpdateSelectedHandler {
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& event) = 0;
};

/// Return was pressed while the object is selected, and no UpdateSelectedHandler used the frame's event.
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& event) = 0;
};

/// The first object from `object` upwards that has an enabled Handler; empty when there is none.
template <class Handler>
Handle<SceneObject> FindHandler(Handle<SceneObject> object) {
    for (SceneObject* at = object.Get(); at; at = at->ParentView()) {
        for (Component* component : at->ComponentView()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) return at;
        }
    }
    return {};
}

/// Gives an event to the handlers of that one object, and tells whether it had any:
///     SendEvent(target, &PointerClickHandler::OnPointerClick, event);
/// An error in a handler is logged, and the next one runs.
template <class Handler, class Data>
bool SendEvent(Handle<SceneObject> object, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    if (!object) return false;
    std::vector<Handle<Component>> handlers;
    for (Component* component : object->ComponentView()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) handlers.emplace_back(component);
    }
    for (const Handle<Component> component : handlers) {
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) base::Guarded([&] { (handler->*method)(event); });
    }
    return !handlers.empty();
}

/// Gives an event to the object or its nearest ancestor that handles it, and tells which that was.
template <class Handler, class Data>
Handle<SceneObject> BubbleEvent(Handle<SceneObject> object, void (Handler::*method)(Data&),
                                std::type_identity_t<Data>& event) {
    const Handle<SceneObject> target = FindHandler<Handler>(object);
    SendEvent(target, method, event);
    return target;
}

}  // namespace rivod::engine
