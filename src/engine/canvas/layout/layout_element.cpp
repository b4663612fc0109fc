/*
 * Registers the element's settings by name; the minimum, preferred and flexible sizes each hold
 * one value per axis, and a negative value expresses no opinion.
 */
#include "engine/canvas/layout/layout_element.h"

namespace rivod::engine {

RIVOD_COMPONENT(LayoutElement, "HostEngine.UI.LayoutElement");

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Add("min", &LayoutElement::m_min)
        .Add("preferred", &LayoutElement::m_preferred)
        .Add("flexible", &LayoutElement::m_flexible)
        .Add("priority", &LayoutElement::m_priority);
}

}  // namespace rivod::engine
