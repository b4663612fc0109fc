/*
 * Runs once a frame to turn touches, keys and the wheel into events for the current event system,
 * and keeps that system's selection. Event systems enter a shared dispatcher when enabled and
 * leave it when disabled. The dispatcher follows each finger with a tracker of its own, then sends
 * keys to the selected object and the wheel to what lies under the mouse.
 */
#include "engine/canvas/events/event_system.h"

#include <algorithm>

#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/events/pointer_tracker.h"
#include "engine/core/runtime.h"
#include "engine/input/input_queue.h"

namespace rivod::engine {
namespace {

/// Sends each frame's events for the current event system. It outlives them all, so that it can end the presses of one
/// that was switched off from inside a handler.
class EventDispatcher {
public:
    EventDispatcher() {
        Service<InputQueue>();
        Runtime::Current().AddSystem(Phase::InterfaceEvents, [this] { Dispatch(); });
    }

    void Add(EventSystem& system) { m_systems.emplace_back(&system); }
    void Remove(EventSystem& system) { std::erase(m_systems, &system); }
    // The one that was enabled first. When it is disabled, the next in the list takes over.
    Handle<EventSystem> Current() const { return m_systems.empty() ? nullptr : m_systems.front(); }

    // The result points into m_pointers, so it is good only until a tracker is added or erased.
    PointerTracker* Find(int fingerId) {
        const auto found = std::ranges::find_if(
            m_pointers, [fingerId](const PointerTracker& pointer) { return pointer.Data().pointerId == fingerId; });
        return found == m_pointers.end() ? nullptr : &*found;
    }

private:
    void Dispatch() {
        // Finished trackers go a frame late, so that a lifted finger can still be looked up for
        // the rest of its last frame. They go before new touches are followed, so that a reused
        // finger id does not find the old tracker.
        std::erase_if(m_pointers, [](const PointerTracker& pointer) { return pointer.IsFinished(); });
        for (const Touch& touch : Input::Touches()) Follow(touch);

        // Asked again after the touches, because their handlers may have disabled the system.
        if (const Handle<EventSystem> system = Current()) {
            SendKeys(*system);
            SendWheel();
        } else {
            for (PointerTracker& pointer : m_pointers) pointer.Cancel();
        }
    }

    void Follow(const Touch& touch) {
        const Handle<EventSystem> system = Current();
        if (!system) return;
        if (touch.phase == TouchPhase::Began) m_pointers.emplace_back(touch.fingerId);
        // A finger that came down while no system was enabled has no tracker, and is ignored until
        // it comes down anew.
        if (PointerTracker* pointer = Find(touch.fingerId)) pointer->Follow(touch, *system);
    }

    static void SendKeys(EventSystem& system) {
        const Handle<SceneObject> selected = system.Selected();
        if (!selected) {
            // An object that was deactivated does not get its selection back.
            system.SetSelected({});
            return;
        }
        BaseEventData event;
        SendEvent(selected, &UpdateSelectedHandler::OnUpdateSelected, event);
        // Both handlers share one event, so an object that uses it in its update withholds the
        // submit.
        if (!event.IsUsed() && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
            SendEvent(selected, &SubmitHandler::OnSubmit, event);
        }
    }

    static void SendWheel() {
        if (Input::MouseScroll().Equals({})) return;
        const auto event = std::make_shared<PointerEventData>();
        event->position = Input::MousePosition();
        event->scrollDelta = Input::MouseScroll();
        event->pointerCurrentRaycast = RaycastTopmost(event->position);
        BubbleEvent(event->pointerCurrentRaycast.object, &ScrollHandler::OnScroll, *event);
    }

    std::vector<Handle<EventSystem>> m_systems;
    std::vector<PointerTracker> m_pointers;
};

}  // namespace

RIVOD_COMPONENT(EventSystem, "HostEngine.EventSystems.EventSystem");

void EventSystem::Describe(Fields<EventSystem>& fields) {
    fields.Add("pixelDragThreshold", &EventSystem::m_pixelDragThreshold);
}

Handle<EventSystem> EventSystem::Current() {
    const EventDispatcher* dispatcher = FindService<EventDispatcher>();
    return dispatcher ? dispatcher->Current() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    return GraphicRaycaster::RaycastAll(screenPosition);
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    EventDispatcher& dispatcher = Service<EventDispatcher>();
    const bool isMouse = pointerId == PointerEventData::kMouse;
    // The mouse is looked up as finger 0 first, and only without such a tracker is the point under
    // it tested. Any other finger without a tracker is over nothing.
    if (const PointerTracker* pointer = dispatcher.Find(isMouse ? 0 : pointerId)) {
        // What was hit counts even when the press itself has destroyed it.
        return pointer->Data().pointerCurrentRaycast.object.Id() != EntityId{};
    }
    return isMouse && RaycastTopmost(Input::MousePosition()).object;
}

Handle<SceneObject> EventSystem::Selected() const {
    return m_selected && m_selected->ActiveInHierarchy() ? m_selected : nullptr;
}

void EventSystem::SetSelected(Handle<SceneObject> object) {
    // Compares with the stored handle, not with Selected(), which is empty for an inactive object.
    // Clearing the selection of such an object therefore still counts as a change.
    if (m_changingSelection || object == m_selected) return;
    m_changingSelection = true;
    BaseEventData event;
    // Sent before the assignment, so the old object is still the stored selection during its
    // deselect, and the new one is during its select.
    SendEvent(m_selected, &DeselectHandler::OnDeselect, event);
    m_selected = object;
    SendEvent(m_selected, &SelectHandler::OnSelect, event);
    m_changingSelection = false;
}

void EventSystem::OnEnable() {
    Service<EventDispatcher>().Add(*this);
}

void EventSystem::OnDisable() {
    Service<EventDispatcher>().Remove(*this);
}

}  // namespace rivod::engine
