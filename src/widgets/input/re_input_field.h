#pragma once

#include <optional>

#include "engine/canvas/controls/input_field.h"

namespace rivod {

/// From an emoji token's opening bracket to just behind its closing one.
struct TokenRange {
    int start;
    int end;
};

/// The token of at most five units that a caret stands inside.
std::optional<TokenRange> ShortTokenAround(std::u16string_view text, int caret);

/// An input field in which Backspace behind an emoji token, or inside a short one, removes all of it.
class ReInputField : public engine::InputField {
    void Backspace() override;

    std::optional<TokenRange> TokenToErase() const;
};

}  // namespace rivod
