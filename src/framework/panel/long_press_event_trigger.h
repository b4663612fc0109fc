#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/core/event.h"

namespace rivod {

/// Turns a pointer's down, up and exit into press, long-press, down and up events, on scaled time.
class LongPressEventTrigger : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerExitHandler,
                              public engine::PointerUpHandler {
public:
    static void Describe(engine::Fields<LongPressEventTrigger>& fields);

    void OnPointerDown(engine::PointerEventData& event) override;
    /// Cancels a pending long press; OnUp still follows when the pointer is lifted.
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    /// Seconds between repeated long presses.
    float TimeInterval = 0.1f;
    /// Seconds before the first.
    float TimeDelay = 1;
    bool IsRepeat = false;

    engine::Event<> OnLongPress;
    /// A release that came before the long press and was no drag. Never raised while IsRepeat is set.
    engine::Event<> OnPress;
    engine::Event<> OnUp;
    engine::Event<> OnDown;

private:
    void OnUpdate() override;
    /// A disabled component never hears the release.
    void OnDisable() override { ResetPress(false); }

    void ResetPress(bool down);

    bool m_isPointDown = false;
    float m_lastInvokeTime = 0;
    float m_delay = 0;
};

}  // namespace rivod
