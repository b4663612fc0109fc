#pragma once

#include "engine/core/handle.h"
#include "framework/text/ui_config_type.h"

namespace rivod::engine {
class Image;
class Selectable;
}  // namespace rivod::engine

namespace rivod {

/// Gives the image the sprite of a table row when that has loaded, then calls `onSet`. A newer request for another
/// row overtakes this one, which then does nothing.
void SetImageSprite(engine::Handle<engine::Image> image, UIConfigTypeEnum type, int id, base::Action<> onSet = {});

enum class ButtonState { Highlighted, Pressed, Disabled };

/// The same for the sprite that a control shows in one of its states.
void SetStateSprite(engine::Handle<engine::Selectable> control, ButtonState state, UIConfigTypeEnum type, int id);

}  // namespace rivod
