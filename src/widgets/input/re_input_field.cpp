/*
 * Finds bracketed tokens near a caret and has Backspace select such a token first, so that the
 * base class erases it as a selection.
 */
#include "widgets/input/re_input_field.h"

namespace rivod {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;
/// How far from the caret a bracket is looked for, on either side.
constexpr int kReach = 3;

}  // namespace

RIVOD_COMPONENT(ReInputField, "ReInputField");

std::optional<TokenRange> ShortTokenAround(std::u16string_view text, int caret) {
    // The bracket searches meet at the caret, so a caret just before '[' or just behind ']' is not
    // inside that token.
    const std::size_t open = text.substr(0, caret).rfind(u'[');
    const std::size_t close = text.find(u']', caret);
    if (open == kNone || close == kNone) return std::nullopt;
    const TokenRange token{static_cast<int>(open), static_cast<int>(close) + 1};
    const bool isNear = caret - token.start <= kReach && token.end - caret <= kReach;
    // In a six-unit token a caret in the middle is 3 from both ends and so near enough, but 6 < 6
    // fails and the token is refused.
    return isNear && token.end - token.start < 2 * kReach ? std::optional(token) : std::nullopt;
}

void ReInputField::Backspace() {
    if (!IsReadOnly() && !HasSelection()) {
        if (const std::optional<TokenRange> token = TokenToErase()) SetSelection(token->start, token->end);
    }
    InputField::Backspace();
}

std::optional<TokenRange> ReInputField::TokenToErase() const {
    const std::u16string_view before = std::u16string_view(Units()).substr(0, CaretPosition());
    // Right behind a ']' a token of any length counts, back to the nearest '['.
    if (!before.ends_with(u']')) return ShortTokenAround(Units(), CaretPosition());
    const std::size_t open = before.rfind(u'[');
    if (open == kNone) return std::nullopt;
    return TokenRange{static_cast<int>(open), CaretPosition()};
}

}  // namespace rivod
