#pragma once

#include <vector>

#include "engine/canvas/events/event_data.h"
#include "engine/core/component.h"

namespace rivod::engine {

/// Lets the graphics of the canvas on its object be hit. Those of a nested canvas need a raycaster of their own.
class GraphicRaycaster : public Component {
public:
    /// The hits of every enabled raycaster, topmost first: by camera, sorting layer, order and place in the tree.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    /// The camera through which the canvas is seen.
    Handle<Camera> EventCamera() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rivod::engine
