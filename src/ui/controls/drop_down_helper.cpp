/*
 * Binds the drop-down's change event to a script function at the start, and gathers titles so that
 * they reach the control in one call.
 */
#include "ui/controls/drop_down_helper.h"

#include "engine/canvas/controls/dropdown.h"

namespace rivod {

using engine::Dropdown;

RIVOD_COMPONENT(DropDownHelper, "DropDownHelper");

void DropDownHelper::OnStart() {
    GetComponent<Dropdown>()->onValueChanged.AddListener(engine::Bind(this, &DropDownHelper::Report));
}

void DropDownHelper::AddOption(std::string title, bool first, bool last) {
    if (first) m_titles.clear();
    m_titles.push_back(std::move(title));
    // The titles stay collected afterwards; only the next `first` drops them.
    if (last) GetComponent<Dropdown>()->AddOptions(m_titles);
}

int DropDownHelper::GetDropDownValue() const {
    return GetComponent<Dropdown>()->Value();
}

void DropDownHelper::SetValue(int value) {
    GetComponent<Dropdown>()->SetValue(value);
}

}  // namespace rivod
