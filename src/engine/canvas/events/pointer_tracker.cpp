/*
 * Turns the successive states of one finger into interface events. Follow refreshes the event
 * data, then runs MoveOver, Press, Drag and Release in that order, each when it applies. They
 * share the one PointerEventData that handlers receive, so a handler that changes
 * `useDragThreshold` or `eligibleForClick` steers the later steps. Press picks the targets for up,
 * click and drag, and the later events go to those even when the finger has moved elsewhere.
 */
#include "engine/canvas/events/pointer_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/events/event_system.h"

namespace rivod::engine {

RaycastResult RaycastTopmost(Vector2 screenPosition) {
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(screenPosition);
    return hits.empty() ? RaycastResult{.screenPosition = screenPosition} : hits.front();
}

PointerTracker::PointerTracker(int fingerId) {
    m_data->pointerId = fingerId;
}

void PointerTracker::Follow(const Touch& touch, EventSystem& system) {
    PointerEventData& event = *m_data;
    event.position = touch.position;
    event.delta = touch.deltaPosition;
    event.clickCount = touch.tapCount;
    event.pointerCurrentRaycast = RaycastTopmost(touch.position);
    // Before the press, so that an object hears the enter ahead of the down.
    MoveOver(event.pointerCurrentRaycast.object);

    if (touch.phase == TouchPhase::Began) Press(system);
    // Ahead of the release, so that movement in the last frame can still start a drag and spoil
    // the click.
    if (!event.delta.Equals({})) Drag(system.PixelDragThreshold());
    if (touch.IsLifted()) Release(touch.phase == TouchPhase::Ended);
}

void PointerTracker::Press(EventSystem& system) {
    PointerEventData& event = *m_data;
    const Handle<SceneObject> hit = event.pointerCurrentRaycast.object;
    event.pressPosition = event.position;
    event.pointerPressRaycast = event.pointerCurrentRaycast;
    event.eligibleForClick = true;
    // Done before the down is sent; otherwise an object that selects itself in OnPointerDown would
    // lose the selection again.
    if (FindHandler<SelectHandler>(hit) != system.Selected()) system.SetSelected({});

    m_clickTarget = FindHandler<PointerClickHandler>(hit);
    const Handle<SceneObject> pressed = BubbleEvent(hit, &PointerDownHandler::OnPointerDown, event);
    // When nothing took the down, the click target stands in, so that it still gets an up.
    event.pointerPress = pressed ? pressed : m_clickTarget;
    event.pointerDrag = FindHandler<DragHandler>(hit);
    SendEvent(event.pointerDrag, &PotentialDragHandler::OnPotentialDrag, event);
}

void PointerTracker::Drag(int threshold) {
    PointerEventData& event = *m_data;
    if (!event.pointerDrag) return;
    if (!event.dragging) {
        // Measured straight from the press, so slow movement adds up over frames: with a threshold
        // of 10, a finger 6 pixels away waits and one 10 away starts the drag.
        const float travel = Vector2::Distance(event.position, event.pressPosition);
        if (event.useDragThreshold && travel < static_cast<float>(threshold)) return;
        event.dragging = true;
        SendEvent(event.pointerDrag, &BeginDragHandler::OnBeginDrag, event);
        if (m_clickTarget != event.pointerDrag) event.eligibleForClick = false;
        if (event.pointerPress != event.pointerDrag) {
            SendEvent(event.pointerPress, &PointerUpHandler::OnPointerUp, event);
            // Cleared so that Release doesn't send a second up.
            event.pointerPress = nullptr;
        }
    }
    SendEvent(event.pointerDrag, &DragHandler::OnDrag, event);
}

void PointerTracker::Release(bool completed) {
    // Set before any event goes out, so a Cancel after the lift, or from a handler during it,
    // sends nothing twice.
    if (std::exchange(m_finished, true)) return;
    PointerEventData& event = *m_data;
    const Handle<SceneObject> hit = event.pointerCurrentRaycast.object;
    if (!completed) event.eligibleForClick = false;

    SendEvent(event.pointerPress, &PointerUpHandler::OnPointerUp, event);
    // Searched anew, as the finger may have moved since the press. Without the null check, two
    // empty handles would count as a match.
    if (event.eligibleForClick && m_clickTarget && m_clickTarget == FindHandler<PointerClickHandler>(hit)) {
        SendEvent(m_clickTarget, &PointerClickHandler::OnPointerClick, event);
    } else if (completed && event.dragging) {
        BubbleEvent(hit, &DropHandler::OnDrop, event);
    }
    if (event.dragging) SendEvent(event.pointerDrag, &EndDragHandler::OnEndDrag, event);

    event.dragging = event.eligibleForClick = false;
    event.pointerPress = event.pointerDrag = nullptr;
    MoveOver({});
}

void PointerTracker::MoveOver(Handle<SceneObject> object) {
    PointerEventData& event = *m_data;
    if (object == event.pointerEnter) return;

    // Moving between two buttons of one panel sends an exit to the first and an enter to the
    // second; the panel is in both lists and hears nothing.
    std::vector<Handle<SceneObject>> entered;
    for (SceneObject* at = object.Get(); at; at = at->ParentView()) entered.emplace_back(at);
    const std::vector<Handle<SceneObject>> before = std::exchange(m_entered, entered);

    const auto sendToThoseNotIn = [&event](const auto& objects, const auto& others, auto method) {
        for (const Handle<SceneObject> target : objects) {
            if (std::find(others.begin(), others.end(), target) == others.end()) SendEvent(target, method, event);
        }
    };
    sendToThoseNotIn(before, entered, &PointerExitHandler::OnPointerExit);
    // Exit handlers still see the old object here, enter handlers the new one.
    event.pointerEnter = object;
    sendToThoseNotIn(entered, before, &PointerEnterHandler::OnPointerEnter);
}

}  // namespace rivod::engine
