#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace rivod {
namespace engine {
class InputField;
}

/// Beside an input field: keeps its caret out of short emoji tokens, remembers that caret while the field has no focus
/// so that a script can insert a token there, and passes every change through the script's Str.DeleteInvalidChar.
class CaretPosRecorder : public engine::Component {
public:
    /// `input` with `emoji` at the remembered caret. Throws Error when that is negative.
    std::string GetEmojiString(std::string_view input, std::string_view emoji) const;

    int caretPosition = 0;

private:
    void OnStart() override;
    void OnUpdate() override;

    void Filter(const std::string& text);

    engine::Handle<engine::InputField> m_input;
    /// The text's length when the caret was last known to be right.
    int m_savedLength = 0;
    bool m_filtering = false;
};

}  // namespace rivod
