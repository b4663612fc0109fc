#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"

namespace rivod::engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Fields<Button>& fields);

    /// Raises onClick, unless the button is not usable.
    void Press();

    void OnPointerClick(PointerEventData&) override { Press(); }
    void OnSubmit(BaseEventData&) override { Press(); }

    Event<> onClick;
};

}  // namespace rivod::engine
