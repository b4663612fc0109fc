#pragma once

#include <string_view>

#include "engine/math/math.h"

namespace rivod::engine {

/// Buttons and labels for developers' scenes, drawn over everything else. Call them from OnUpdate: each is on screen
/// only in the frames in which it is called. Rectangles are pixels from the screen's UPPER left corner.
class ImmediateGui {
public:
    /// True in the frame in which a finger that came down on it is lifted from it. It needs no event system.
    static bool Button(Rect rect, std::string_view label);
    static void Label(Rect rect, std::string_view text);
};

}  // namespace rivod::engine
