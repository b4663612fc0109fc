#pragma once

#include <vector>

#include "engine/canvas/events/handlers.h"

namespace rivod::engine {

/// Turns touches into the events of handlers.h, and holds the selection. Without an enabled one the interface takes no
/// input: disabling it ends the presses under way, without clicks.
class EventSystem : public Component {
public:
    static void Describe(Fields<EventSystem>& fields);

    /// The first that is enabled; empty when there is none.
    static Handle<EventSystem> Current();

    /// Every graphic that takes hits at a point of the screen, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    /// Whether that finger, or the mouse, is over a graphic that takes hits. For a finger it is valid from the frame
    /// in which it comes down to the one in which it is lifted.
    bool IsPointerOverObject(int pointerId = PointerEventData::kMouse) const;

    /// Empty also while the selected object is inactive.
    Handle<SceneObject> Selected() const;
    /// Sends deselect and select. Empty clears the selection. A call from inside those two handlers is ignored.
    void SetSelected(Handle<SceneObject> object);

    /// How many pixels a finger moves before it drags.
    int PixelDragThreshold() const { return m_pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_pixelDragThreshold = pixels; }

private:
    void OnEnable() override;
    void OnDisable() override;

    int m_pixelDragThreshold = 5;
    Handle<SceneObject> m_selected;
    bool m_changingSelection = false;
};

}  // namespace rivod::engine
