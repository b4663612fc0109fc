/*
 * Copies a focused field's caret into caretPosition at each update, once it has been moved out of
 * a short token, and shifts the stored caret by the text's growth while the field has no focus.
 * GetEmojiString splits a given text at that stored caret. Changes of the text reach Filter, which
 * writes the script's answer back under a guard flag.
 */
#include "widgets/input/caret_pos_recorder.h"

#include "base/numbers.h"
#include "base/utf16.h"
#include "framework/helpers/util.h"
#include "widgets/input/re_input_field.h"
#include "widgets/text/text_units.h"

namespace rivod {
namespace {

/// To the nearer end; a tie goes to the token's end.
void MoveCaretOutOfToken(engine::InputField& input) {
    const int caret = input.CaretPosition();
    if (const std::optional<TokenRange> token = ShortTokenAround(input.Units(), caret)) {
        // With a token from 4 to 8, a caret at 5 goes to 4, and one at 6 goes to 8.
        input.SetCaretPosition(caret - token->start < token->end - caret ? token->start : token->end);
    }
}

}  // namespace

RIVOD_COMPONENT(CaretPosRecorder, "CaretPosRecorder");

std::string CaretPosRecorder::GetEmojiString(std::string_view input, std::string_view emoji) const {
    if (caretPosition < 0) throw base::Error("caretPosition is negative: {0}", caretPosition);
    const std::string before = LeadingUnits(input, caretPosition);
    // The tail starts where LeadingUnits really ended, not at caretPosition, so the two parts join
    // without loss or overlap even if they differ.
    return before + std::string(emoji) + base::Utf16Substring(input, base::Utf16Length(before));
}

void CaretPosRecorder::OnStart() {
    m_input = GetComponent<engine::InputField>();
    if (m_input) m_input->onValueChanged.AddListener(engine::Bind(this, &CaretPosRecorder::Filter));
}

void CaretPosRecorder::Filter(const std::string& text) {
    // What the filter gave is not filtered again: one that never settles must not recurse without end.
    if (m_filtering) return;
    const auto results = HostFramework::Util::CallMethod("Str", "DeleteInvalidChar", text);
    if (!results || results->empty() || results->front().IsNil()) return;
    m_filtering = true;
    base::Guarded([&] { m_input->SetText(results->front().ToString()); });
    m_filtering = false;
}

void CaretPosRecorder::OnUpdate() {
    if (!m_input) return;
    const auto length = static_cast<int>(m_input->Units().size());
    // Text set later without focus then counts as growth from 0: three units put the caret at 3.
    if (length == 0) caretPosition = m_savedLength = 0;
    if (m_input->IsFocused()) {
        MoveCaretOutOfToken(*m_input);
        caretPosition = m_input->CaretPosition();
        m_savedLength = length;
    } else if (m_savedLength < length) {
        // With the caret at 2 and a length of 5, a token of four units inserted by a script gives
        // 2 + 9 - 5 = 6, just behind it.
        caretPosition = base::Saturate<int>(static_cast<double>(caretPosition) + length - m_savedLength);
        m_input->SetCaretPosition(caretPosition);
        m_savedLength = length;
    }
}

}  // namespace rivod
