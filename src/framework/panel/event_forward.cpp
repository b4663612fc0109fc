/*
 * Sends a click on to Target and reports success when it was taken, without opening the debounce
 * window itself.
 */
#include "framework/panel/event_forward.h"

#include "framework/panel/delay_lua_fun.h"

namespace rivod {

RIVOD_COMPONENT(EventForward, "EventForward");

void EventForward::Describe(engine::Fields<EventForward>& fields) {
    fields.Add("Target", &EventForward::Target);
}

void EventForward::OnPointerClick(engine::PointerEventData& event) {
    // The flag stops a click that comes back here during its own delivery, which would otherwise
    // recurse.
    if (!Target || m_forwarding || DelayLuaFun::IsInCountDown()) return;
    m_forwarding = true;
    const bool taken = engine::SendEvent(Target, &PointerClickHandler::OnPointerClick, event);
    m_forwarding = false;
    if (taken) DoSuccess();
}

}  // namespace rivod
