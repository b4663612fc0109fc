/*
 * Drives a text field with simulated keys, taps, drags and composed input, and checks its text,
 * caret, selection, events and visible part. The fixture builds one field 200 wide and 60 high
 * with a font size of 20 and activates it, and the scrolling tests count on those sizes. Results
 * are read either from the field's own units or from the Text component that it fills, since the
 * two differ for passwords, compositions and scrolled text.
 */
#include "engine/canvas/controls/input_field.h"

#include "base/strings.h"
#include "controls_fixture.h"
#include "engine/canvas/graphics/text.h"

namespace rivod::engine {
namespace {

using namespace test;
using testing::ElementsAre;

class InputFieldTest : public ControlsFixture {
protected:
    InputFieldTest() {
        Add(R"({"name": "Field", "rect": {"size": [200, 60]}, "components": [{"type": "Image"},
            {"type": "InputField", "textComponent": "Text", "placeholder": "Hint"}],
            "children": [{"name": "Hint", "rect": {}, "components": [{"type": "Text"}]},
                         {"name": "Text", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "fontSize": 20}]}]})");
        m_field = Find<InputField>("Field");
        m_field->ActivateInputField();
    }

    /// The text with "|" at the caret and, when there is a selection, "^" at its anchor.
    std::string State() const {
        std::string state;
        // The loop runs one step past the last unit, because the caret and the anchor can stand
        // behind it: "ab" with the caret at 2 gives "ab|".
        for (int i = 0; i <= std::ssize(m_field->Units()); ++i) {
            if (i == m_field->CaretPosition()) state += '|';
            if (i == m_field->SelectionAnchor() && m_field->HasSelection()) state += '^';
            // The cast keeps only ASCII readable, so the tests that compare this string use ASCII
            // text.
            if (i < std::ssize(m_field->Units())) state += static_cast<char>(m_field->Units()[i]);
        }
        return state;
    }

    std::string Shown() const { return m_field->TextComponent()->GetText(); }

    Handle<InputField> m_field;
};

TEST_F(InputFieldTest, KeysMoveSelectAndEdit) {
    // A plain Left drops a selection and stops at its left end: from 13, two Shift+Left reach 11,
    // and Left then stays at 11.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Backspace Left Left Delete", "one two,th|e"},
        {"Home Backspace Delete", "|ne two,three"},
        {"Ctrl+Left", "one two,|three"},
        {"Home Ctrl+Right Ctrl+Shift+Right", "one ^two,|three"},
        {"Shift+Left Shift+Left Left", "one two,thr|ee"},
        {"Shift+Up", "|one two,three^"},
        {"Ctrl+Shift+Left Ctrl+X Home Ctrl+V Ctrl+V", "threethree|one two,"},
        {"Ctrl+A Tab", "^one two,three|"},
        {"Ctrl+A Delete Backspace", "|"},
    };
    for (const auto& [keys, expected] : cases) {
        m_field->SetText("one two,three");
        // 99 lies past the 13 units and is clamped, so each case begins with the caret at the end.
        m_field->SetCaretPosition(99);
        for (const std::string& chord : base::Split(keys, ' ')) PressKey(chord);
        EXPECT_EQ(State(), expected) << keys;
    }
}

TEST_F(InputFieldTest, ReportsOnlyRealChangesAndEachEndOfAnEdit) {
    std::vector<std::string> events;
    m_field->onValueChanged.AddListener([&](const std::string& text) {
        events.push_back(text);
        // Typing x gives "ax"; setting "a" calls this listener again from within, and that inner
        // SetText changes nothing, which ends the recursion. Hence "a", "ax", "a".
        m_field->SetText(base::Replace(text, "x", ""));
    });
    m_field->onEndEdit.AddListener([&](const std::string& text) { events.push_back("end " + text); });
    PressKey("Backspace");
    Type("ax");
    EXPECT_FALSE(m_field->Placeholder()->IsEnabled());
    PressKey("Return");
    // Return has ended the edit, so this text reaches no field.
    Type("lost");
    Tap("Field");
    PressKey("Escape");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the back key has done its work";
    Tap("Field");
    Tap(Vector2(5, 5));
    EXPECT_THAT(events, ElementsAre("a", "ax", "a", "end a", "end a", "end a"));
    EXPECT_FALSE(Injected().State().caret) << "the keyboard is put away";
}

TEST_F(InputFieldTest, ContentTypeLimitAndValidatorFilterTypedAndAssignedText) {
    struct Case {
        ContentType type;
        int limit;
        std::string_view entered, kept;
    };
    for (const Case& c :
         {Case{ContentType::IntegerNumber, 0, "-1-2.a3", "-123"}, Case{ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
          Case{ContentType::Alphanumeric, 0, "a_B 好9", "aB9"},
          Case{ContentType::Standard, 3, "你\n好\t世界", "你好世"}}) {
        m_field->SetContentType(c.type);
        m_field->SetCharacterLimit(c.limit);
        m_field->SetText(c.entered);
        EXPECT_EQ(m_field->GetText(), c.kept);
        m_field->SetText("");
        Type(c.entered);
        EXPECT_EQ(m_field->GetText(), c.kept);
    }

    // The limit of 3 from the last case still holds. It counts UTF-16 units and the emoji takes
    // two, so 2 + 2 is too many and the whole pair is left out.
    m_field->SetText("ab😀");
    EXPECT_EQ(m_field->GetText(), "ab") << "the limit splits no pair";
    m_field->SetText("a😀");
    PressKey("Backspace");
    // A zero refuses the unit. The n is dropped, then y at index 1 becomes "1" and y at index 2
    // becomes "2".
    m_field->onValidateInput = [](const std::string&, int index, char16_t added) {
        return added == u'n' ? u'\0' : static_cast<char16_t>(u'0' + index);
    };
    Type("nyy");
    EXPECT_EQ(m_field->GetText(), "a12");
}

TEST_F(InputFieldTest, APasswordIsNeitherShownNorCopied) {
    m_field->SetContentType(ContentType::Password);
    Type("秘密x");
    PressKey("Ctrl+A");
    PressKey("Ctrl+C");
    EXPECT_EQ(Shown(), "***");
    EXPECT_EQ(Input::Clipboard(), "");
}

TEST_F(InputFieldTest, ACompositionIsShownButEntersOnlyWhenCommitted) {
    Type("<b>");
    Injected().Compose("ni");
    Frames();
    EXPECT_EQ(Shown(), "<b>ni");
    EXPECT_EQ(m_field->GetText(), "<b>");
    Type("你");
    EXPECT_EQ(Shown(), "<b>你");
}

TEST_F(InputFieldTest, ALongLineScrollsWithTheCaretAndThePointerPicksWhatIsShown) {
    // Each of these is 20 units wide, so ten fit.
    Type("一二三四五六七八九十甲乙丙");
    // Thirteen characters less the ten that fit leave three scrolled off at the left.
    EXPECT_EQ(Shown(), "四五六七八九十甲乙丙");
    // On a width of 200 the drag runs from 22 to 78, nearest to the gaps after one and four shown
    // characters. With three scrolled off, that selects units 4 to 7.
    Drag(PointOf("Field", {0.11f, 0.5f}), PointOf("Field", {0.39f, 0.5f}));
    EXPECT_EQ(m_field->GetSelectedString(), "五六七");
    PressKey("Home");
    EXPECT_EQ(Shown(), "一二三四五六七八九十");

    Input::SetClipboard(std::string(1 << 20, 'w'));
    PressKey("Ctrl+V");
    // The paste is cut so that it and the thirteen units already there reach the maximum together.
    EXPECT_EQ(std::ssize(m_field->Units()), TextGenerator::kMaxUnits);
    EXPECT_LT(Shown().size(), 30u);
}

TEST_F(InputFieldTest, AMultiLineFieldTakesBreaksAndScrollsByLines) {
    m_field->SetLineType(LineType::MultiLineNewline);
    Input::SetClipboard("111\r\n2");
    PressKey("Ctrl+V");
    PressKey("Return");
    Type("33");
    EXPECT_EQ(Shown(), "2\n33");
    PressKey("Up");
    EXPECT_EQ(State(), "111\n2|\n33");
    // The column comes from where the caret stands now, after "2", and not from the longer line
    // "33" where it began, so it lands after one digit.
    PressKey("Shift+Up");
    EXPECT_EQ(State(), "1|11\n2^\n33");
    EXPECT_EQ(Shown(), "111\n2");
}

}  // namespace
}  // namespace rivod::engine
