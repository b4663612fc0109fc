/*
 * Registers the interactive controls in three groups: selectable controls, scrolling and text
 * input. Selectable is the common base of buttons, toggles, dropdowns, sliders, scrollbars and
 * input fields, and TrackControl adds what sliders and scrollbars share. State is read and written
 * through property pairs, while a control's event is exposed with a getter only: scripts add
 * listeners to it rather than replace it.
 */
#include "binding/binding.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/scrollbar.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/text.h"

namespace rivod::binding {

using namespace engine;

// Base classes are bound before the classes that name them, so Selectable comes ahead of Button,
// Toggle and Dropdown. Since Slider, Scrollbar and InputField in the bindings below extend it too,
// a member added to Selectable shows up on all of these controls.
RIVOD_BINDING(HostEngine_UI_SelectableWrap) {
    Enum<Transition>(state, "HostEngine.UI.Transition").Named();
    Class<Selectable, CanvasComponent>(state, "HostEngine.UI.Selectable")
        .Function<&Selectable::Select>("Select")
        .Property<&Selectable::Interactable, &Selectable::SetInteractable>("interactable")
        .Property<&Selectable::TargetGraphic, &Selectable::SetTargetGraphic>("targetGraphic")
        .Property<&Selectable::GetTransition, &Selectable::SetTransition>("transition");
    // Press lets a script trigger the button from code. Scripts reach the click event through
    // onClick, which has no setter.
    Class<Button, Selectable>(state, "HostEngine.UI.Button")
        .Function<&Button::Press>("Press")
        .Property<&Button::onClick>("onClick");
    // The state can be changed in two ways, by assigning isOn or by calling SetIsOnWithoutNotify.
    // They are separate engine methods, so exchanging one for the other in a script is not a
    // neutral edit.
    Class<Toggle, Selectable>(state, "HostEngine.UI.Toggle")
        .Function<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify")
        .Property<&Toggle::IsOn, &Toggle::SetIsOn>("isOn")
        .Property<&Toggle::CheckGraphic, &Toggle::SetCheckGraphic>("graphic")
        .Property<&Toggle::Group, &Toggle::SetGroup>("group")
        .Property<&Toggle::onValueChanged>("onValueChanged");
    // A group is a plain Component, not a Selectable, so it has neither interactable nor
    // rectTransform. Its activeToggle is read only; membership is set from the other side, through
    // the group property of a Toggle.
    Class<ToggleGroup, Component>(state, "HostEngine.UI.ToggleGroup")
        .Function<&ToggleGroup::SetAllTogglesOff>("SetAllTogglesOff")
        .Property<&ToggleGroup::ActiveToggle>("activeToggle")
        .Property<&ToggleGroup::AllowsSwitchOff, &ToggleGroup::SetAllowSwitchOff>("allowSwitchOff");
    // The options property has no setter: a script changes the list with AddOptions and
    // ClearOptions. The caption is likewise read only as a reference, though the Text it returns
    // has its own writable members.
    Class<Dropdown, Selectable>(state, "HostEngine.UI.Dropdown")
        .Function<&Dropdown::AddOptions>("AddOptions")
        .Function<&Dropdown::ClearOptions>("ClearOptions")
        .Function<&Dropdown::Show>("Show")
        .Function<&Dropdown::Hide>("Hide")
        .Property<&Dropdown::Value, &Dropdown::SetValue>("value")
        .Property<&Dropdown::Options>("options")
        .Property<&Dropdown::CaptionText>("captionText")
        .Property<&Dropdown::onValueChanged>("onValueChanged");
}

// TrackControl must stay ahead of Slider and Scrollbar, which name it as their base. The two enums
// serve different classes: TrackDirection goes with the track controls, MovementType with
// ScrollRect.
RIVOD_BINDING(HostEngine_UI_ScrollWrap) {
    Enum<TrackDirection>(state, "HostEngine.UI.TrackDirection").Named();
    Enum<MovementType>(state, "HostEngine.UI.MovementType").Named();
    Class<TrackControl, Selectable>(state, "HostEngine.UI.TrackControl")
        .Property<&TrackControl::Direction, &TrackControl::SetDirection>("direction")
        .Property<&TrackControl::HandleRect, &TrackControl::SetHandleRect>("handleRect");
    // Two properties address the slider's position: value, and normalizedValue with its own
    // setter. The range is bound as minValue and maxValue, each set on its own, so a script that
    // moves both passes through a state where only one has changed.
    Class<Slider, TrackControl>(state, "HostEngine.UI.Slider")
        .Function<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify")
        .Property<&Slider::Value, &Slider::SetValue>("value")
        .Property<&Slider::NormalizedValue, &Slider::SetNormalizedValue>("normalizedValue")
        .Property<&Slider::MinValue, &Slider::SetMinValue>("minValue")
        .Property<&Slider::MaxValue, &Slider::SetMaxValue>("maxValue")
        .Property<&Slider::WholeNumbers, &Slider::SetWholeNumbers>("wholeNumbers")
        .Property<&Slider::FillRect, &Slider::SetFillRect>("fillRect")
        .Property<&Slider::onValueChanged>("onValueChanged");
    Class<Scrollbar, TrackControl>(state, "HostEngine.UI.Scrollbar")
        .Property<&Scrollbar::Value, &Scrollbar::SetValue>("value")
        .Property<&Scrollbar::Size, &Scrollbar::SetSize>("size")
        .Property<&Scrollbar::onValueChanged>("onValueChanged");
    // Extends CanvasComponent rather than Selectable, so it has no interactable or transition. The
    // scroll position can be set for both axes at once through normalizedPosition or for one axis
    // through the two properties with longer names.
    Class<ScrollRect, CanvasComponent>(state, "HostEngine.UI.ScrollRect")
        .Function<&ScrollRect::StopMovement>("StopMovement")
        .Property<&ScrollRect::Content, &ScrollRect::SetContent>("content")
        .Property<&ScrollRect::Viewport, &ScrollRect::SetViewport>("viewport")
        .Property<&ScrollRect::HorizontalScrollbar, &ScrollRect::SetHorizontalScrollbar>("horizontalScrollbar")
        .Property<&ScrollRect::VerticalScrollbar, &ScrollRect::SetVerticalScrollbar>("verticalScrollbar")
        .Property<&ScrollRect::IsHorizontal, &ScrollRect::SetHorizontal>("horizontal")
        .Property<&ScrollRect::IsVertical, &ScrollRect::SetVertical>("vertical")
        .Property<&ScrollRect::GetMovementType, &ScrollRect::SetMovementType>("movementType")
        .Property<&ScrollRect::HasInertia, &ScrollRect::SetInertia>("inertia")
        .Property<&ScrollRect::Velocity, &ScrollRect::SetVelocity>("velocity")
        .Property<&ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition>("normalizedPosition")
        .Property<&ScrollRect::HorizontalNormalizedPosition, &ScrollRect::SetHorizontalNormalizedPosition>(
            "horizontalNormalizedPosition")
        .Property<&ScrollRect::VerticalNormalizedPosition, &ScrollRect::SetVerticalNormalizedPosition>(
            "verticalNormalizedPosition")
        .Property<&ScrollRect::onValueChanged>("onValueChanged");
}

RIVOD_BINDING(HostEngine_UI_InputFieldWrap) {
    Enum<ContentType>(state, "HostEngine.UI.ContentType").Named();
    Enum<LineType>(state, "HostEngine.UI.LineType").Named();
    // Focus is read through isFocused and changed through ActivateInputField and
    // DeactivateInputField, as the property has no setter. The last entry differs from the two
    // events before it: onValidateInput is bound as a field, a single callback that a script
    // assigns, so a later assignment replaces the earlier one.
    Class<InputField, Selectable>(state, "HostEngine.UI.InputField")
        .Function<&InputField::ActivateInputField>("ActivateInputField")
        .Function<&InputField::DeactivateInputField>("DeactivateInputField")
        .Function<&InputField::SelectAll>("SelectAll")
        .Property<&InputField::GetText, &InputField::SetText>("text")
        .Property<&InputField::CharacterLimit, &InputField::SetCharacterLimit>("characterLimit")
        .Property<&InputField::GetContentType, &InputField::SetContentType>("contentType")
        .Property<&InputField::GetLineType, &InputField::SetLineType>("lineType")
        .Property<&InputField::IsReadOnly, &InputField::SetReadOnly>("readOnly")
        .Property<&InputField::TextComponent, &InputField::SetTextComponent>("textComponent")
        .Property<&InputField::Placeholder, &InputField::SetPlaceholder>("placeholder")
        .Property<&InputField::IsFocused>("isFocused")
        .Property<&InputField::CaretPosition, &InputField::SetCaretPosition>("caretPosition")
        .Property<&InputField::onValueChanged>("onValueChanged")
        .Property<&InputField::onEndEdit>("onEndEdit")
        .Field<&InputField::onValidateInput>("onValidateInput");
}

// Names the callback type that onValidateInput holds.
RIVOD_CALLBACK("HostEngine.UI.InputField.OnValidateInput", ValidateInput);

}  // namespace rivod::binding
