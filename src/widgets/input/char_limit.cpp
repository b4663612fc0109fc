/*
 * Trims an input field's text at the end of an edit, through a listener that OnEnable adds the
 * first time it finds a field.
 */
#include "widgets/input/char_limit.h"

#include "base/utf16.h"
#include "engine/canvas/controls/input_field.h"
#include "widgets/text/text_units.h"

namespace rivod {

RIVOD_COMPONENT(UICharLimit, "UICharLimit");

void UICharLimit::Describe(engine::Fields<UICharLimit>& fields) {
    fields.Add("CharLimit", &UICharLimit::CharLimit).Add("input", &UICharLimit::m_input);
}

void UICharLimit::SetCharLimit(int limit) {
    CharLimit = limit;
    if (m_input && m_input->CharacterLimit() < limit) m_input->SetCharacterLimit(limit);
}

void UICharLimit::OnEnable() {
    // The null test comes first, so an enable without a field leaves m_watching false and a later
    // one can still add the listener.
    if (!m_input || std::exchange(m_watching, true)) return;
    m_input->onEndEdit.AddListener(engine::Bind(this, &UICharLimit::Cut));
}

void UICharLimit::Cut(const std::string& text) {
    // Length is counted in UTF-16 units, and a text exactly at the limit stays untouched.
    if (CharLimit > 0 && base::Utf16Length(text) > CharLimit) m_input->SetText(LeadingUnits(text, CharLimit));
}

}  // namespace rivod
