/*
 * Edits a UTF-16 copy of the text, m_units, and publishes it as UTF-8 in m_text. While the field
 * is focused, OnUpdateSelected takes key events one by one through KeyPressed, which changes the
 * units and the selection, and SendOnValueChanged then compares the result with m_text and raises
 * the event. Typed, pasted and assigned text all pass InsertAccepted, which applies the limit and
 * the validation. UpdateLabel hands the state to the view, which lays it out, and pointer
 * positions come back from the view as indices.
 */
#include "engine/canvas/controls/input_field.h"

#include <algorithm>

#include "base/utf16.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field_view.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/input/input.h"
#include "engine/text/font.h"

namespace rivod::engine {
namespace {

constexpr std::u16string_view kWordSeparators = u" .,";
constexpr char32_t kDeleteCharacter = 127;
constexpr char16_t kEndOfText = 3;

int Length(std::u16string_view units) {
    return static_cast<int>(units.size());
}

/// The character at the start of `units`, which are well-formed: one unit or a pair.
std::u16string_view FirstCharacter(std::u16string_view units) {
    return units.substr(0, base::IsHighSurrogate(units.front()) ? 2 : 1);
}

/// One character on (1) or back (-1).
int StepOver(const std::u16string& units, int position, int step) {
    // The position may equal the length, where a std::u16string yields its terminating zero; a
    // string view would not. With a pair at units 1 and 2, a step on from 1 gives 3, and a step
    // back from 3 gives 1.
    position = Clamp(position + step, 0, Length(units));
    return base::IsLowSurrogate(units[static_cast<std::size_t>(position)]) ? position + step : position;
}

// Finds the place after the nearest separator, ignoring one that touches the caret on the side it
// moves to. In "one two", going back from 7 gives 4 and from 4 gives 0; going on from 0 gives 4
// and from 4 gives 7.
int WordStart(std::u16string_view units, int position, int step) {
    if (step < 0 && position < 2) return 0;
    const std::size_t found = step < 0 ? units.find_last_of(kWordSeparators, static_cast<std::size_t>(position) - 2)
                                       : units.find_first_of(kWordSeparators, static_cast<std::size_t>(position) + 1);
    if (found != std::u16string_view::npos) return static_cast<int>(found) + 1;
    return step < 0 ? 0 : Length(units);
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool FitsNumber(std::u16string_view units, int position, char16_t added, bool decimal) {
    // Nothing may stand before a minus sign: in "-12" a 5 is refused at 0, but at 1 it gives
    // "-512".
    if (position == 0 && units.starts_with(u'-')) return false;
    if (added == u'-') return position == 0;
    // `units` no longer holds the selected text, so a point may be typed over a selection that
    // contains the old one.
    if (added == u'.') return decimal && units.find(u'.') == std::u16string_view::npos;
    return IsDigit(added);
}

bool Fits(ContentType type, std::u16string_view units, int position, char16_t added) {
    switch (type) {
        case ContentType::IntegerNumber: return FitsNumber(units, position, added, false);
        case ContentType::DecimalNumber: return FitsNumber(units, position, added, true);
        case ContentType::Alphanumeric:
            return IsDigit(added) || (added >= u'a' && added <= u'z') || (added >= u'A' && added <= u'Z');
        default: return true;
    }
}

}  // namespace

RIVOD_COMPONENT(InputField, "HostEngine.UI.InputField");

void InputField::Describe(Fields<InputField>& fields) {
    fields.Include<Selectable>()
        .Add("textComponent", &InputField::m_textComponent)
        .Add("placeholder", &InputField::m_placeholder)
        .Add("text", &InputField::m_text)
        .Add("characterLimit", &InputField::m_characterLimit)
        .Add("contentType", &InputField::m_contentType)
        .Add("lineType", &InputField::m_lineType)
        .Add("readOnly", &InputField::m_readOnly)
        .Add("selectionColor", &InputField::m_selectionColor)
        .Add("onValueChanged", &InputField::onValueChanged)
        .Add("onEndEdit", &InputField::onEndEdit);
}

InputField::InputField() : m_view(std::make_unique<InputFieldView>()) {}

// Defined here because std::unique_ptr needs the complete InputFieldView to delete it, and the
// header only declares that class.
InputField::~InputField() = default;

void InputField::SetText(std::string_view text) {
    if (text == m_text) return;
    std::u16string units;
    int length = 0;
    // Builds the text from nothing, so each character is validated against those accepted before
    // it. Refused ones are left out and the rest still enter.
    InsertAccepted(units, length, base::ToUtf16(text));
    // Must be worked out before m_units is replaced. A focused caret at 3 in "abc" goes to 6 when
    // the text becomes "abcdef", while a caret at 1 stays there.
    const bool followEnd = !m_focused || (!HasSelection() && m_caret == Length(m_units));
    m_units = std::move(units);
    SetSelection(followEnd ? length : m_anchor, followEnd ? length : m_caret);
    UpdateLabel();
    SendOnValueChanged();
}

void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    UpdateLabel();
}

void InputField::SetLineType(LineType type) {
    m_lineType = type;
    UpdateLabel();
}

void InputField::SetTextComponent(Handle<Text> text) {
    m_textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Handle<Graphic> placeholder) {
    m_placeholder = placeholder;
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (m_focused || !IsUsable()) return;
    // Set before Select(), so that an OnSelect that results from it finds the field focused and
    // returns at once.
    m_focused = true;
    Select();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared first: a second call then returns early and onEndEdit is raised once for each edit,
    // and UpdateLabel does not begin text input again.
    m_focused = false;
    Input::EndTextInput();
    UpdateLabel();
    onEndEdit.Invoke(m_text);
}

void InputField::SetSelection(int anchor, int caret) {
    // An index inside a surrogate pair moves to the start of the pair. The end of the text reads
    // the string's terminating zero, which is no surrogate.
    const auto place = [this](int position) {
        position = Clamp(position, 0, Length(m_units));
        return base::IsLowSurrogate(m_units[static_cast<std::size_t>(position)]) ? position - 1 : position;
    };
    m_anchor = place(anchor);
    m_caret = place(caret);
}

void InputField::SelectAll() {
    SetSelection(0, Length(m_units));
}

std::string InputField::GetSelectedString() const {
    // The caret may lie before the anchor, so the two are put in order first.
    const auto [from, to] = std::minmax(m_anchor, m_caret);
    return base::ToUtf8(m_units.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

// Shift extends the selection only in a field that is already focused; the press that focuses it
// places both ends.
void InputField::OnPointerDown(PointerEventData& event) {
    // Before the focus scrolls the text to the old caret.
    if (IsUsable()) MoveCaretToPointer(event, m_focused && Input::Modifiers().shift);
    Selectable::OnPointerDown(event);
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& event) {
    // Every click resets the flag, so it tells only of keys since the click before.
    const bool typedSinceLastClick = std::exchange(m_keysSinceClick, false);
    ActivateInputField();
    if (m_focused && event.clickCount > 1 && !typedSinceLastClick) SelectAll();
}

void InputField::OnDrag(PointerEventData& event) {
    if (m_focused) MoveCaretToPointer(event, true);
}

void InputField::OnSelect(BaseEventData& event) {
    Selectable::OnSelect(event);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& event) {
    Selectable::OnDeselect(event);
    DeactivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& event) {
    if (!m_focused) return;
    event.Use();
    // Focus is tested again for each key, because an onValueChanged handler may end the edit. The
    // keys that are left then stay in the queue.
    while (m_focused) {
        const std::optional<KeyEvent> key = Input::PopKeyEvent();
        if (!key) break;
        m_keysSinceClick = true;
        if (key->command == kSelectAllCommand) SelectAll();
        // An event that carries a command never reaches KeyPressed, so it types nothing.
        if (!key->command.empty()) continue;

        const EditState state = KeyPressed(*key);
        // Raised after each key and not once a frame, so listeners see every step, and m_text is
        // up to date before onEndEdit passes it on.
        SendOnValueChanged();
        if (state == EditState::Finish) {
            // The key that ends the edit is consumed before the handlers of onEndEdit run.
            Input::ConsumeKey(key->key);
            DeactivateInputField();
            break;
        }
    }
    // One redraw serves all the keys of the frame.
    UpdateLabel();
}

void InputField::OnAfterRead() {
    // m_units is not among the described fields and has to be rebuilt from the text. The text is
    // taken as it was read, with no validation, limit or event.
    m_units = base::ToUtf16(m_text);
    SetCaretPosition(Length(m_units));
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnLateUpdate() {
    const Handle<EventSystem> events = EventSystem::Current();
    // Ends the edit also when the selection has moved on without an OnDeselect. With no event
    // system, only usability counts.
    if (m_focused && (!IsUsable() || (events && events->Selected() != Object()))) DeactivateInputField();
    // A focused field updates in every frame, for the blinking caret and the text being composed.
    // Others do so only when their label has changed shape.
    if (m_focused || (m_textComponent && m_view->IsOutdated(*m_textComponent))) UpdateLabel();
}

InputField::EditState InputField::KeyPressed(const KeyEvent& event) {
    // Movement and shortcuts come first, so that their keys do not also type a character. Control
    // with some other key goes on to the switch below.
    if (HandleMovement(event) || (event.modifiers.IsControlAlone() && HandleShortcut(event.key))) {
        return EditState::Continue;
    }
    switch (event.key) {
        case KeyCode::Escape: return EditState::Finish;
        case KeyCode::Backspace: Backspace(); break;
        case KeyCode::Delete: ForwardSpace(); break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // In a MultiLineNewline field Return falls through, and its own character is entered
            // like any other.
            if (m_lineType != LineType::MultiLineNewline) return EditState::Finish;
            [[fallthrough]];
        default:
            // The way through UTF-8 turns one code point into one or two UTF-16 units.
            if (event.character != 0) Enter(base::ToUtf16(base::ToUtf8(event.character)));
    }
    return EditState::Continue;
}

void InputField::Backspace() {
    if (m_readOnly) return;
    // Selects the character before the caret, so that Delete has a single case to handle. At the
    // start of the text the step leads nowhere, nothing is selected and nothing is deleted.
    if (!HasSelection()) SetSelection(m_caret, StepOver(m_units, m_caret, -1));
    if (HasSelection()) Delete();
}

void InputField::ForwardSpace() {
    if (m_readOnly) return;
    if (!HasSelection()) SetSelection(m_caret, StepOver(m_units, m_caret, 1));
    if (HasSelection()) Delete();
}

void InputField::Delete() {
    if (!m_readOnly) EraseSelection();
}

bool InputField::IsValidChar(char32_t character) const {
    // These two pass here although they are control characters; InsertAccepted drops them from a
    // single-line field.
    if (character == U'\t' || character == U'\n') return true;
    if (character < U' ' || character == kDeleteCharacter) return false;
    const std::shared_ptr<Font> font = m_textComponent ? m_textComponent->GetFont() : nullptr;
    return !font || font->HasGlyph(character);
}

bool InputField::HandleShortcut(KeyCode key) {
    switch (key) {
        case KeyCode::A: SelectAll(); return true;
        case KeyCode::V: Enter(base::ToUtf16(Input::Clipboard())); return true;
        case KeyCode::C:
        case KeyCode::X:
            // Without a selection the clipboard keeps what it has. The selected text of a password
            // field is not copied.
            if (HasSelection()) Input::SetClipboard(m_contentType == ContentType::Password ? "" : GetSelectedString());
            // In a read-only field Delete does nothing, so cutting only copies.
            if (key == KeyCode::X) Delete();
            return true;
        default: return false;
    }
}

bool InputField::HandleMovement(const KeyEvent& event) {
    switch (event.key) {
        case KeyCode::Home: MoveCaret(0, event.modifiers.shift); return true;
        case KeyCode::End: MoveCaret(Length(m_units), event.modifiers.shift); return true;
        case KeyCode::LeftArrow: MoveSideways(-1, event.modifiers); return true;
        case KeyCode::RightArrow: MoveSideways(1, event.modifiers); return true;
        case KeyCode::UpArrow: MoveByLine(-1, event.modifiers.shift); return true;
        case KeyCode::DownArrow: MoveByLine(1, event.modifiers.shift); return true;
        default: return false;
    }
}

void InputField::MoveCaret(int target, bool extend) {
    SetSelection(extend ? m_anchor : target, target);
}

int InputField::SelectionEdge(int step) const {
    return step < 0 ? std::min(m_anchor, m_caret) : std::max(m_anchor, m_caret);
}

void InputField::MoveSideways(int step, KeyModifiers modifiers) {
    // An arrow without shift first collapses a selection to its edge: with 2 to 5 selected, left
    // gives 2 and right gives 5, even with control held.
    if (HasSelection() && !modifiers.shift) {
        SetCaretPosition(SelectionEdge(step));
    } else {
        MoveCaret(modifiers.control ? WordStart(m_units, m_caret, step) : StepOver(m_units, m_caret, step),
                  modifiers.shift);
    }
}

void InputField::MoveByLine(int step, bool extend) {
    // An earlier key of the same frame may have changed the text, and the view must have laid out
    // the current units before it is asked about lines.
    UpdateLabel();
    MoveCaret(m_view->IndexOnNextLine(extend ? m_caret : SelectionEdge(step), step), extend);
}

void InputField::Enter(std::u16string_view typed) {
    if (m_readOnly) return;
    std::u16string valid;
    // Stops collecting at the generator's maximum, so a huge clipboard is not read to its end. The
    // field's own limit comes later.
    while (!typed.empty() && Length(valid) < TextGenerator::kMaxUnits) {
        std::u16string_view character = FirstCharacter(typed);
        typed.remove_prefix(character.size());
        // Makes all line breaks one unit: "a\r\nb\rc" becomes "a\nb\nc".
        if (character == u"\r" && typed.starts_with(u'\n')) continue;
        if (character == u"\r" || character.front() == kEndOfText) character = u"\n";
        if (IsValidChar(character.size() == 1 ? character[0] : base::CombineSurrogates(character[0], character[1]))) {
            valid += character;
        }
    }

    // What is refused altogether must not cost the player the selected text.
    const int from = SelectionEdge(-1);
    // Works on a copy without the selection, so the limit counts only what will remain. With a
    // limit of 5 and all of "hello" selected, "x" still fits.
    std::u16string units = m_units;
    units.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(SelectionEdge(1) - from));
    int position = from;
    InsertAccepted(units, position, valid);
    // An unmoved position means that nothing was accepted, and the field keeps its text and
    // selection.
    if (position == from) return;
    m_units = std::move(units);
    SetCaretPosition(position);
}

void InputField::EraseSelection() {
    const int from = SelectionEdge(-1);
    m_units.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(SelectionEdge(1) - from));
    SetCaretPosition(from);
}

void InputField::InsertAccepted(std::u16string& units, int& position, std::u16string_view added) const {
    const int limit =
        m_characterLimit > 0 ? std::min(m_characterLimit, TextGenerator::kMaxUnits) : TextGenerator::kMaxUnits;
    while (!added.empty()) {
        const std::u16string_view character = FirstCharacter(added);
        added.remove_prefix(character.size());
        // The first character that does not fit ends the insertion, whereas one that is refused
        // below is merely skipped.
        if (Length(units) + Length(character) > limit) return;
        if (!IsMultiLine() && character.find_first_of(u"\t\n\r") == 0) continue;

        std::u16string accepted;
        // Gathers one result for each unit, with 0 for a refused one.
        for (const char16_t unit : character) accepted += Validate(units, position + Length(accepted), unit);
        const bool isHalfAPair = base::IsHighSurrogate(accepted[0]) || base::IsLowSurrogate(accepted[0]);
        // A single unit may be replaced by another, but not by half a surrogate pair. A pair must
        // come back unchanged or is dropped whole, which keeps the text well-formed.
        const bool isWhole = accepted.size() == 1 ? accepted[0] != 0 && !isHalfAPair : accepted == character;
        if (!isWhole) continue;
        units.insert(static_cast<std::size_t>(position), accepted);
        position += Length(accepted);
    }
}

char16_t InputField::Validate(const std::u16string& units, int position, char16_t added) const {
    if (onValidateInput) return onValidateInput(base::ToUtf8(units), position, added);
    return Fits(m_contentType, units, position, added) ? added : 0;
}

void InputField::SendOnValueChanged() {
    std::string text = base::ToUtf8(m_units);
    if (text == m_text) return;
    // Stored before the event, so that a handler reads the new text, and one that sets the same
    // text again causes no further event.
    m_text = std::move(text);
    onValueChanged.Invoke(m_text);
}

void InputField::UpdateLabel() {
    InputFieldView::Content content{m_units, m_anchor, m_caret, 0, m_focused, IsMultiLine(), m_selectionColor};
    if (m_focused && !m_readOnly && !Input::Composition().empty()) {
        // The text being composed takes the place of the selection in this copy only. With 1 to 3
        // selected in "abcd" and "xy" composed, the label shows "axyd" with the caret at 3, and
        // m_units stays as it was.
        const std::u16string composition = base::ToUtf16(Input::Composition());
        const int from = SelectionEdge(-1);
        content.units.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(SelectionEdge(1) - from),
                              composition);
        content.composed = Length(composition);
        content.anchor = content.caret = from + content.composed;
    }
    // Done after the composition is in, so that it is masked too. One asterisk for each unit keeps
    // all indices valid.
    if (m_contentType == ContentType::Password) std::ranges::fill(content.units, u'*');

    if (m_placeholder) m_placeholder->SetEnabled(content.units.empty());
    if (m_textComponent) m_view->Show(*m_textComponent, std::move(content));
    // Must follow Show, because CaretOnScreen reads the layout made there.
    if (m_focused && !m_readOnly) Input::BeginTextInput(CaretOnScreen());
}

Rect InputField::CaretOnScreen() const {
    const Handle<Canvas> canvas = m_textComponent ? m_textComponent->GetCanvas() : nullptr;
    if (!canvas) return {};
    const auto onScreen = [&](Vector2 point) {
        return WorldPointToScreenPoint(m_textComponent->GetTransform()->TransformPoint(point.XYZ()),
                                       canvas->EventCamera());
    };
    const Rect caret = m_view->CaretRect();
    return Rect::MinMax(onScreen(caret.Min()), onScreen(caret.Max()));
}

void InputField::MoveCaretToPointer(const PointerEventData& event, bool extend) {
    // During composition the label shows other text than m_units, so an index found in it would
    // not fit.
    if (!m_textComponent || (m_focused && !Input::Composition().empty())) return;
    const auto point =
        ScreenPointToLocalPoint(*m_textComponent->GetRectTransform(), event.position, event.PressEventCamera());
    // IndexAt may answer with an index just outside the text, which SetSelection clamps.
    if (point) MoveCaret(m_view->IndexAt(*point), extend);
}

}  // namespace rivod::engine
