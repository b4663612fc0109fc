#pragma once

#include "engine/canvas/events/handlers.h"

namespace rivod {

/// Passes its clicks through to the interface below it.
class EventPass : public engine::Component, public engine::PointerClickHandler {
public:
    /// True while a passed click is being delivered. Scripts know it as UITools.IsPassedEvent.
    static bool IsPassedEvent();
    static void SetPassedEvent(bool passed);

    void OnPointerClick(engine::PointerEventData& event) override;

private:
    bool m_passing = false;
};

}  // namespace rivod
