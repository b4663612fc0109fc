#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/text/text_settings.h"

namespace rivod::engine {

class TextFlow;

struct TextLine {
    /// The index of its first unit.
    int start = 0;
    float top = 0;
    float height = 0;
};

struct TextCharacter {
    /// Where a caret before this unit stands: its x, and the top of the line.
    Vector2 cursor;
    float width = 0;
};

/// Lays out UTF-8 text. Indices count UTF-16 units of the string as written, markup included. Every result is in
/// pixels: divide by the settings' scaleFactor (Text::PixelsPerUnit) for the rectangle's own space.
///
/// Rich text knows <b>, <i>, <size=20>, <color=red|#rrggbb|#rrggbbaa> and <quad size=30 width=1 />. Any other tag,
/// and one without its partner, is drawn as written. A colour tag replaces the text's colour, alpha too.
class TextGenerator {
public:
    /// What lies beyond this many units is left out.
    static constexpr int kMaxUnits = 16000;

    void Populate(std::string_view text, const TextSettings& settings);
    /// The same without vertices, so that it leaves the font's atlas alone.
    void LayOut(std::string_view text, const TextSettings& settings);

    /// Four for every unit that was not truncated, and one trailing quad that is not to be drawn. Each quad runs top
    /// left, top right, bottom right, bottom left and is the glyph's tight box. Blanks, line breaks, markup and the
    /// second half of a surrogate pair give a point on the baseline; a quad tag has its invisible box at its "<".
    std::span<const Vertex> Vertices() const { return m_vertices; }
    /// One for every unit that was not truncated, and one for the caret after the last.
    std::span<const TextCharacter> Characters() const { return m_characters; }
    /// At least one when there is a font. A line break at the very end opens an empty last line.
    std::span<const TextLine> Lines() const { return m_lines; }
    int VisibleCharacterCount() const { return m_characters.empty() ? 0 : static_cast<int>(m_characters.size()) - 1; }
    /// The size that best fit chose, else the settings' own; in canvas units.
    int FontSizeUsed() const { return m_fontSizeUsed; }

    /// The longest line when nothing wraps, and the height at the settings' width when nothing is truncated.
    /// Both are whole canvas units times the scale factor, and ignore best fit.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

private:
    void Generate(std::string_view text, const TextSettings& settings, bool withVertices);
    void Place(const TextFlow& flow, const TextSettings& settings, bool withVertices);
    void Clear();

    std::vector<Vertex> m_vertices;
    std::vector<TextCharacter> m_characters;
    std::vector<TextLine> m_lines;
    int m_fontSizeUsed = 0;
};

}  // namespace rivod::engine
