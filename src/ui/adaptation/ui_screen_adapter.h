#pragma once

#include "engine/core/core.h"

namespace rivod {

/// On a tip or detail box that is anchored and pivoted at the centre of the canvas.
class UIScreenAdapter : public engine::Component {
public:
    /// Puts it to the right of the reference, else to the left, above or below, and shifts it along that side onto the
    /// screen. Where it fits nowhere it stays.
    void AdaptScreen(engine::SceneObject& reference);

private:
    /// Once: later changes of the screen are not followed.
    void MeasureScreen();

    engine::Handle<engine::Transform> m_root;
    /// In the root's units.
    engine::Rect m_area;
};

}  // namespace rivod
