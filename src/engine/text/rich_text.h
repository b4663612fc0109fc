#pragma once

#include <string_view>
#include <vector>

#include "engine/text/text_settings.h"

namespace rivod::engine {

inline constexpr float kMaxFontSize = 500;

struct TextStyle {
    Color32 color;
    /// 0 stands for the text's own size, which best fit may still change.
    float size = 0;
    bool bold = false;
    bool italic = false;
};

/// What one UTF-16 unit of a text stands for.
struct StyledUnit {
    enum class Kind { Glyph, Blank, LineBreak, Quad, Hidden };

    Kind kind = Kind::Hidden;
    char32_t character = 0;
    TextStyle style;
    /// Of a quad: its sides, in multiples of the style's size.
    Vector2 quadSize;
};

/// One entry for each unit of `text`, with the markup resolved when the settings allow rich text.
std::vector<StyledUnit> StyleText(std::u16string_view text, const TextSettings& settings);

}  // namespace rivod::engine
