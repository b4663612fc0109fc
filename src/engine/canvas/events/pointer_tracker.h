#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/events/event_data.h"
#include "engine/input/input.h"

namespace rivod::engine {

class EventSystem;

/// Follows one finger over the interface and sends its events.
class PointerTracker {
public:
    explicit PointerTracker(int fingerId);

    const PointerEventData& Data() const { return *m_data; }
    bool IsFinished() const { return m_finished; }

    /// Once a frame, from the touch's beginning to its end.
    void Follow(const Touch& touch, EventSystem& system);
    /// Ends the press with an up, an end-drag and the exits, but without a click or a drop.
    void Cancel() { Release(false); }

private:
    void Press(EventSystem& system);
    void Drag(int threshold);
    void Release(bool completed);
    void MoveOver(Handle<SceneObject> object);

    std::shared_ptr<PointerEventData> m_data = std::make_shared<PointerEventData>();
    Handle<SceneObject> m_clickTarget;
    /// The object that the finger is over and those above it, innermost first.
    std::vector<Handle<SceneObject>> m_entered;
    bool m_finished = false;
};

/// The topmost hit; one without an object when there is none.
RaycastResult RaycastTopmost(Vector2 screenPosition);

}  // namespace rivod::engine
