#include "framework/panel/event_pass.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/runtime.h"
#include "framework/panel/delay_lua_fun.h"

namespace rivod {
namespace {

struct PassedEvent {
    bool delivering = false;
};

}  // namespace

RIVOD_COMPONENT(EventPass, "EventPass");

bool EventPass::IsPassedEvent() {
    return engine::Service<PassedEvent>().delivering;
}

void EventPass::SetPassedEvent(bool passed) {
    engine::Service<PassedEvent>().delivering = passed;
}

void EventPass::OnPointerClick(engine::PointerEventData& event) {
    m_passing = true;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(event.position)) {
        if (!hit.object) continue;
        const auto receiver = engine::FindHandler<PointerClickHandler>(hit.object);
        // A click never goes back to one that has passed it on, or two of them would hand it to and fro for ever.
        const auto other = receiver ? receiver->GetComponent<EventPass>() : nullptr;
        if (other && other->m_passing) continue;

        const auto graphic = hit.object->GetComponent<engine::Graphic>();
        const bool blocks = graphic && graphic->IsRaycastTarget();
        DelayLuaFun::ClearTime();
        SetPassedEvent(true);
        engine::SendEvent(receiver, &PointerClickHandler::OnPointerClick, event);
        SetPassedEvent(false);
        if (blocks) break;
    }
    m_passing = false;
}

}  // namespace rivod
