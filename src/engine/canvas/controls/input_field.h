#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/controls/selectable.h"
#include "engine/core/event.h"
#include "engine/input/keys.h"

namespace rivod::engine {

class InputFieldView;
class Text;

/// Which characters a field takes. Password takes any and shows asterisks.
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
constexpr auto EnumNames(ContentType) {
    using enum ContentType;
    return Names<ContentType>({{"Standard", Standard},
                               {"IntegerNumber", IntegerNumber},
                               {"DecimalNumber", DecimalNumber},
                               {"Alphanumeric", Alphanumeric},
                               {"Password", Password}});
}

/// Both multi-line types wrap. Return ends the edit, except in MultiLineNewline.
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
constexpr auto EnumNames(LineType) {
    using enum LineType;
    return Names<LineType>(
        {{"SingleLine", SingleLine}, {"MultiLineSubmit", MultiLineSubmit}, {"MultiLineNewline", MultiLineNewline}});
}

/// Given the text, the index and the UTF-16 unit about to be inserted there, gives the unit to insert, or 0 for none.
using ValidateInput = base::Delegate<char16_t(const std::string&, int, char16_t), struct ValidateInputTag>;

/// Editable text. A press focuses it and places the caret; Return, Escape or a press elsewhere ends the edit and keeps
/// the text. Positions and lengths count UTF-16 units.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public DragHandler,
                   public UpdateSelectedHandler,
                   public SubmitHandler {
public:
    static void Describe(Fields<InputField>& fields);

    InputField();
    ~InputField() override;

    const std::string& GetText() const { return m_text; }
    /// The same text in UTF-16.
    const std::u16string& Units() const { return m_units; }
    /// Validated and limited like typed text. Raises onValueChanged only when that changes the text.
    void SetText(std::string_view text);

    /// 0 for none but that of the text generator. Lowering it cuts nothing that is already there.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType type);
    bool IsMultiLine() const { return m_lineType != LineType::SingleLine; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// Shows as much of the text as fits, around the caret.
    Handle<Text> TextComponent() const { return m_textComponent; }
    void SetTextComponent(Handle<Text> text);
    /// Shown while the field is empty.
    Handle<Graphic> Placeholder() const { return m_placeholder; }
    void SetPlaceholder(Handle<Graphic> placeholder);

    bool IsFocused() const { return m_focused; }
    /// Selects the field and starts an edit, with the caret where it was.
    void ActivateInputField();
    /// Ends the edit and raises onEndEdit.
    void DeactivateInputField();

    /// The selection lies between the anchor and the caret, the end that moves. Both are clamped to the text, never
    /// split a surrogate pair, and outlast the focus.
    int CaretPosition() const { return m_caret; }
    int SelectionAnchor() const { return m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    void SetCaretPosition(int position) { SetSelection(position, position); }
    void SetSelection(int anchor, int caret);
    void SelectAll();
    std::string GetSelectedString() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnSubmit(BaseEventData& event) override;
    /// Gives each of the frame's key events to KeyPressed.
    void OnUpdateSelected(BaseEventData& event) override;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    /// When set, it decides in place of the content type.
    ValidateInput onValidateInput;

protected:
    enum class EditState { Continue, Finish };

    // A subclass that overrides one of these calls it too.
    void OnAfterRead() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// The whole key table: moving by characters, words and lines, the clipboard, deleting and typing.
    /// Afterwards the field raises onValueChanged if the text changed, and redraws.
    virtual EditState KeyPressed(const KeyEvent& event);
    /// Deletes the selection, or else the character before the caret.
    virtual void Backspace();
    /// Deletes the selection, or else the character after the caret.
    virtual void ForwardSpace();
    /// Deletes the selection, if there is one. Backspace, ForwardSpace and cutting end here; typing over one does not.
    virtual void Delete();
    /// Whether a key or the clipboard may enter the character: by default, whether the font can draw it.
    virtual bool IsValidChar(char32_t character) const;

private:
    bool HandleShortcut(KeyCode key);
    bool HandleMovement(const KeyEvent& event);
    void MoveCaret(int target, bool extend);
    /// The selection's start (-1) or end (1).
    int SelectionEdge(int step) const;
    void MoveSideways(int step, KeyModifiers modifiers);
    void MoveByLine(int step, bool extend);
    void Enter(std::u16string_view typed);
    void EraseSelection();
    void InsertAccepted(std::u16string& units, int& position, std::u16string_view added) const;
    char16_t Validate(const std::u16string& units, int position, char16_t added) const;
    void SendOnValueChanged();
    void UpdateLabel();
    Rect CaretOnScreen() const;
    void MoveCaretToPointer(const PointerEventData& event, bool extend);

    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;
    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    Color m_selectionColor{0.2f, 0.55f, 1, 0.35f};

    std::u16string m_units;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_focused = false;
    /// Two taps with typing between them are no double tap.
    bool m_keysSinceClick = false;
    std::unique_ptr<InputFieldView> m_view;
};

}  // namespace rivod::engine
