#pragma once

#include "engine/canvas/events/handlers.h"

namespace rivod {

/// Hands its clicks to one other object, unless the click debounce is running.
class EventForward : public engine::Component, public engine::PointerClickHandler {
public:
    static void Describe(engine::Fields<EventForward>& fields);

    void OnPointerClick(engine::PointerEventData& event) override;
    void DoSuccess() const { SuccessAction(); }

    engine::Handle<engine::SceneObject> Target;
    /// Called when the target took a click.
    base::Action<> SuccessAction;

private:
    bool m_forwarding = false;
};

}  // namespace rivod
