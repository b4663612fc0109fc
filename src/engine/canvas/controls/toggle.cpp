/*
 * Switches a toggle on or off and lets a group hold its members to one that is on. Clicks and
 * submits go through Flip to Set, which decides whether the change is allowed, and then to Switch,
 * which carries it out. Running toggles enter themselves in their group's list, and the group
 * turns members off through Switch directly, past the check in Set.
 */
#include "engine/canvas/controls/toggle.h"

#include "engine/canvas/graphics/graphic.h"

namespace rivod::engine {

RIVOD_COMPONENT(Toggle, "HostEngine.UI.Toggle");
RIVOD_COMPONENT(ToggleGroup, "HostEngine.UI.ToggleGroup");

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Include<Selectable>()
        .Add("isOn", &Toggle::m_isOn)
        .Add("graphic", &Toggle::m_graphic)
        .Add("group", &Toggle::m_group)
        .Add("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetCheckGraphic(Handle<Graphic> graphic) {
    m_graphic = graphic;
    ShowCheck(false);
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    // Must come before the assignment: it takes the toggle off the list of the group that m_group
    // still names.
    LeaveGroup();
    m_group = group;
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck(false);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Flip() {
    if (IsUsable()) SetIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
    // With A on and B off in such a group, switching A off is refused. Switching B on works, and
    // turns A off on the way.
    const bool mustStayOn = !on && IsGrouped() && !m_group->AllowsSwitchOff() && !m_group->HasOtherOn(*this);
    if (on != m_isOn && !mustStayOn) Switch(on, notify);
}

void Toggle::Switch(bool on, bool notify) {
    // Set before the group's round, which stops at once if the kept toggle is not on.
    m_isOn = on;
    ShowCheck(true);
    if (on && IsGrouped()) m_group->TurnOffOthers(this, notify);
    // A listener of the other toggles may have switched this one again, and has then reported that.
    if (notify && m_isOn == on) onValueChanged.Invoke(on);
}

bool Toggle::IsGrouped() const {
    // A disabled group imposes nothing, though its toggles stay listed.
    return IsActiveAndEnabled() && m_group && m_group->IsEnabled();
}

void Toggle::JoinGroup() {
    if (!m_group) return;
    m_group->m_toggles.emplace_back(this);
    // Of two toggles that are on, the one that joins later stays on.
    if (m_isOn && IsGrouped()) m_group->TurnOffOthers(this, true);
}

void Toggle::LeaveGroup() {
    if (m_group) std::erase(m_group->m_toggles, this);
}

void Toggle::ShowCheck(bool fade) {
    if (!m_graphic) return;
    m_graphic->CrossFadeTint(Color::White().WithAlpha(m_isOn ? 1 : 0), fade ? Colors().fadeDuration : 0);
}

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Add("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(m_toggles, [](Handle<Toggle> toggle) { return toggle->IsOn(); });
    return found == m_toggles.end() ? nullptr : *found;
}

void ToggleGroup::SetAllTogglesOff() {
    // With no toggle to keep, this empties the group even where switching off is not allowed.
    TurnOffOthers(nullptr, true);
}

bool ToggleGroup::HasOtherOn(const Toggle& toggle) const {
    return std::ranges::any_of(m_toggles, [&](Handle<Toggle> other) { return other != &toggle && other->IsOn(); });
}

void ToggleGroup::TurnOffOthers(const Toggle* kept, bool notify) {
    // Goes through a copy, since a listener may enable, disable or regroup toggles and so change
    // the list. It may also destroy one, hence the test of each handle.
    for (const Handle<Toggle> toggle : std::vector(m_toggles)) {
        // A listener has chosen yet another toggle, whose own round has turned the rest off.
        if (kept && !kept->IsOn()) return;
        if (toggle && toggle != kept && toggle->IsOn()) toggle->Switch(false, notify);
    }
}

}  // namespace rivod::engine
