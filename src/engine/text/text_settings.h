#pragma once

#include <memory>

#include "engine/core/fields.h"

namespace rivod::engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr auto EnumNames(TextAnchor) {
    using enum TextAnchor;
    return Names<TextAnchor>({{"UpperLeft", UpperLeft},
                              {"UpperCenter", UpperCenter},
                              {"UpperRight", UpperRight},
                              {"MiddleLeft", MiddleLeft},
                              {"MiddleCenter", MiddleCenter},
                              {"MiddleRight", MiddleRight},
                              {"LowerLeft", LowerLeft},
                              {"LowerCenter", LowerCenter},
                              {"LowerRight", LowerRight}});
}

/// The point of a rectangle that an alignment names: (0, 1) for UpperLeft.
constexpr Vector2 AnchorPivot(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
constexpr auto EnumNames(FontStyle) {
    using enum FontStyle;
    return Names<FontStyle>({{"Normal", Normal}, {"Bold", Bold}, {"Italic", Italic}, {"BoldAndItalic", BoldAndItalic}});
}

enum class HorizontalWrap { Wrap, Overflow };
constexpr auto EnumNames(HorizontalWrap) {
    return Names<HorizontalWrap>({{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}});
}

/// Truncate drops the lines that don't fit, but never the first.
enum class VerticalWrap { Truncate, Overflow };
constexpr auto EnumNames(VerticalWrap) {
    return Names<VerticalWrap>({{"Truncate", VerticalWrap::Truncate}, {"Overflow", VerticalWrap::Overflow}});
}

/// How a string is laid out. Sizes are in canvas units.
struct TextSettings {
    std::shared_ptr<Font> font;
    Color color = Color::White();
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    /// Takes the largest size between the two at which the text fits, in place of `fontSize`.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// The rectangle to fill: its size, and the point of it that is the origin.
    Vector2 extents;
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels per canvas unit. It decides how sharp the glyphs are, never where lines break.
    float scaleFactor = 1;
};

}  // namespace rivod::engine
