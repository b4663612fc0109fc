#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace rivod::engine {

class Camera;
class GraphicRaycaster;
class SceneObject;

/// A graphic under a point of the screen. `object` is empty for no hit.
struct RaycastResult {
    Handle<SceneObject> object;
    /// It lies on the object of the canvas that holds the graphic.
    Handle<GraphicRaycaster> raycaster;
    Vector2 screenPosition;
    Vector3 worldPosition;
};

class BaseEventData {
public:
    /// Marks the event as dealt with.
    void Use() { m_used = true; }
    bool IsUsed() const { return m_used; }

private:
    bool m_used = false;
};

/// One finger, from its press to its release. Those that the event system makes are held by shared_ptr, so that a
/// script may keep one; code may make its own anywhere.
class PointerEventData : public BaseEventData, public std::enable_shared_from_this<PointerEventData> {
public:
    /// The pointer id of the mouse while it is no finger.
    static constexpr int kMouse = -1;

    /// The camera of the canvas that was pressed; empty when none was.
    Handle<Camera> PressEventCamera() const;
    /// The camera of the canvas that the pointer is over now.
    Handle<Camera> EnterEventCamera() const;

    /// The finger id.
    int pointerId = kMouse;
    // In pixels from the lower left corner of the screen.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel notches, in a scroll event.
    Vector2 scrollDelta;
    int clickCount = 0;

    /// The topmost hit now, and at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that the pointer is over.
    Handle<SceneObject> pointerEnter;
    /// The object that took the press, and gets the release.
    Handle<SceneObject> pointerPress;
    /// The object that gets the drag events.
    Handle<SceneObject> pointerDrag;

    /// True from begin-drag to end-drag, so never where no object takes drags.
    bool dragging = false;
    /// A handler may clear it to withhold the click.
    bool eligibleForClick = false;
    /// A PotentialDragHandler clears it to have the drag begin with the first movement.
    bool useDragThreshold = true;
};

}  // namespace rivod::engine
