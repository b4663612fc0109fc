#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text/rich_text.h"

namespace rivod::engine {

/// Breaks a text into lines and measures them, in canvas units, with y running down from the top of the first line.
class TextFlow {
public:
    struct Line {
        int start = 0;
        int end = 0;
        /// Without the blanks that hang over a wrap.
        float width = 0;
        float top = 0;
        float baseline = 0;
        float bottom = 0;
    };

    /// The settings must have a font, and outlive this.
    TextFlow(std::string_view text, const TextSettings& settings);

    /// Flows the text anew. `width` may be infinite.
    void Flow(int fontSize, float width);
    /// Drops the lines that reach below `height`, except the first.
    void Truncate(float height);
    bool FitsIn(Vector2 size) const;

    std::span<const Line> Lines() const { return m_lines; }
    const StyledUnit& Unit(int index) const { return m_units[index]; }
    float Advance(int index) const { return m_advances[index]; }
    float SizeOf(const StyledUnit& unit) const { return unit.style.size > 0 ? unit.style.size : m_fontSize; }
    float Width() const;
    float Height() const { return m_lines.back().bottom; }

private:
    float Measure(const StyledUnit& unit) const;
    void FindBreaks();
    int LineEnd(int start, float width);
    void AddLine(int start, int end);

    const TextSettings& m_settings;
    std::vector<StyledUnit> m_units;
    std::vector<float> m_advances;
    /// Whether a line may start at each unit; found only once a line is too long.
    std::vector<bool> m_mayStartLine;
    std::vector<Line> m_lines;
    float m_fontSize = 0;
};

}  // namespace rivod::engine
