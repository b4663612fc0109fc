/*
 * Pointer callbacks start and end a press, and OnUpdate counts down its delay to raise the long
 * press. ResetPress puts the shared state back at each of these edges, so no press inherits timing
 * from the one before.
 */
#include "framework/panel/long_press_event_trigger.h"

#include "engine/core/time.h"

namespace rivod {

RIVOD_COMPONENT(LongPressEventTrigger, "LongPressEventTrigger");

void LongPressEventTrigger::Describe(engine::Fields<LongPressEventTrigger>& fields) {
    fields.Add("TimeInterval", &LongPressEventTrigger::TimeInterval)
        .Add("TimeDelay", &LongPressEventTrigger::TimeDelay)
        .Add("IsRepeat", &LongPressEventTrigger::IsRepeat)
        .Add("OnLongPress", &LongPressEventTrigger::OnLongPress)
        .Add("OnPress", &LongPressEventTrigger::OnPress)
        .Add("OnUp", &LongPressEventTrigger::OnUp)
        .Add("OnDown", &LongPressEventTrigger::OnDown);
}

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData&) {
    ResetPress(true);
    OnDown.Invoke();
}

void LongPressEventTrigger::OnPointerExit(engine::PointerEventData&) {
    ResetPress(false);
}

void LongPressEventTrigger::OnPointerUp(engine::PointerEventData& event) {
    // A last invoke time of 0 means that no long press has fired during this one.
    const bool isPress = m_isPointDown && !IsRepeat && m_lastInvokeTime == 0 && !event.dragging;
    // First, so that a listener's error does not leave the pointer down for good.
    ResetPress(false);
    if (isPress) OnPress.Invoke();
    OnUp.Invoke();
}

void LongPressEventTrigger::OnUpdate() {
    if (!m_isPointDown) return;
    m_delay -= engine::Time::Delta();
    if (m_delay > 0) return;
    const float now = engine::Time::Now();
    // With IsRepeat the stamp of 0 lets the first call through once the interval is below the
    // clock, and later ones wait for TimeInterval. Without it, the stamp set below allows one call
    // for each press.
    if (IsRepeat ? now - m_lastInvokeTime > TimeInterval : m_lastInvokeTime == 0) {
        m_lastInvokeTime = now;
        OnLongPress.Invoke();
    }
}

void LongPressEventTrigger::ResetPress(bool down) {
    m_isPointDown = down;
    m_lastInvokeTime = 0;
    m_delay = TimeDelay;
}

}  // namespace rivod
