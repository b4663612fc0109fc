/*
 * Turns clicks and submits into onClick, which stays silent while the button is not usable.
 */
#include "engine/canvas/controls/button.h"

namespace rivod::engine {

RIVOD_COMPONENT(Button, "HostEngine.UI.Button");

void Button::Describe(Fields<Button>& fields) {
    fields.Include<Selectable>().Add("onClick", &Button::onClick);
}

void Button::Press() {
    if (IsUsable()) onClick.Invoke();
}

}  // namespace rivod::engine
