#pragma once

#include <vector>

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"

namespace rivod::engine {

class ToggleGroup;

/// A check box or, in a group, a radio button.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Fields<Toggle>& fields);

    bool IsOn() const { return m_isOn; }
    /// A change raises onValueChanged, after that of the group's toggle that it turns off. The last toggle that is on
    /// stays on unless its group allows switching off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    /// Shown only while the toggle is on.
    Handle<Graphic> CheckGraphic() const { return m_graphic; }
    void SetCheckGraphic(Handle<Graphic> graphic);
    Handle<ToggleGroup> Group() const { return m_group; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(PointerEventData&) override { Flip(); }
    void OnSubmit(BaseEventData&) override { Flip(); }

    Event<bool> onValueChanged;

private:
    friend class ToggleGroup;

    void OnEnable() override;
    void OnDisable() override;

    void Flip();
    void Set(bool on, bool notify);
    void Switch(bool on, bool notify);
    bool IsGrouped() const;
    void JoinGroup();
    void LeaveGroup();
    void ShowCheck(bool fade);

    bool m_isOn = false;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
};

/// Lets at most one of the running toggles that name it be on.
class ToggleGroup : public Component {
public:
    static void Describe(Fields<ToggleGroup>& fields);

    bool AllowsSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    /// Empty when none is on.
    Handle<Toggle> ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    bool HasOtherOn(const Toggle& toggle) const;
    void TurnOffOthers(const Toggle* kept, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace rivod::engine
