/*
 * Breaks styled text into lines and gives each its width and vertical position. The constructor
 * resolves the styles once; Flow can then be called again with other sizes and widths, measuring
 * every unit and alternating LineEnd and AddLine. Flow must run before Width, Height, FitsIn or
 * Truncate, as it leaves at least one line for them to read. Break positions don't depend on the
 * size, so they are kept from one Flow to the next.
 */
#include "engine/text/text_flow.h"

#include <linebreak.h>

#include "base/utf16.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"

namespace rivod::engine {
namespace {

using Kind = StyledUnit::Kind;

/// Keeps rounding errors from wrapping a text that was given exactly its preferred size.
constexpr float kTolerance = 0.01f;
constexpr int kBlanksPerTab = 4;
/// A quad breaks from its neighbours as an ideograph does.
constexpr char32_t kQuadBreakClass = U'\u4E00';

std::u16string LeadingUnits(std::string_view text) {
    constexpr std::size_t kMostBytesPerUnit = 4;
    constexpr std::size_t kMaxUnits = TextGenerator::kMaxUnits;
    // Well-formed UTF-8 spends at most three bytes on a UTF-16 unit, so four leave a surplus, and
    // a character split by this cut falls beyond the units that are kept.
    std::u16string units = base::ToUtf16(text.substr(0, kMaxUnits * kMostBytesPerUnit));
    // Drops one unit more when the cut would separate a surrogate pair.
    if (units.size() > kMaxUnits) units.resize(kMaxUnits - base::IsHighSurrogate(units[kMaxUnits - 1]));
    return units;
}

}  // namespace

TextFlow::TextFlow(std::string_view text, const TextSettings& settings)
    : m_settings(settings), m_units(StyleText(LeadingUnits(text), settings)), m_advances(m_units.size()) {}

void TextFlow::Flow(int fontSize, float width) {
    m_fontSize = Clamp(static_cast<float>(fontSize), 1, kMaxFontSize);
    std::ranges::transform(m_units, m_advances.begin(), [this](const StyledUnit& unit) { return Measure(unit); });

    m_lines.clear();
    const int count = static_cast<int>(m_units.size());
    // LineEnd returns more than `start` each time, which is what ends this loop.
    for (int start = 0; start < count; start = m_lines.back().end) AddLine(start, LineEnd(start, width));
    // Empty text and text that ends in a line break get one more, empty line.
    if (m_units.empty() || m_units.back().kind == Kind::LineBreak) AddLine(count, count);
}

void TextFlow::Truncate(float height) {
    while (m_lines.size() > 1 && m_lines.back().bottom > height + kTolerance) m_lines.pop_back();
}

bool TextFlow::FitsIn(Vector2 size) const {
    return Width() <= size.x + kTolerance && Height() <= size.y + kTolerance;
}

float TextFlow::Width() const {
    return std::ranges::max(m_lines, {}, &Line::width).width;
}

float TextFlow::Measure(const StyledUnit& unit) const {
    if (unit.kind == Kind::Hidden || unit.kind == Kind::LineBreak) return 0;
    if (unit.kind == Kind::Quad) return unit.quadSize.x * SizeOf(unit);
    const Font& font = *m_settings.font;
    const float ems = unit.character == U'\t' ? kBlanksPerTab * font.Advance(U' ') : font.Advance(unit.character);
    return (ems + (unit.style.bold ? GlyphShape::kBoldWidening : 0)) * SizeOf(unit);
}

void TextFlow::FindBreaks() {
    [[maybe_unused]] static const bool kStarted = (init_linebreak(), true);

    // Hidden units are left out, so markup inside a word doesn't affect where it may break.
    std::vector<utf32_t> shown;
    for (const StyledUnit& unit : m_units) {
        if (unit.kind != Kind::Hidden) shown.push_back(unit.kind == Kind::Quad ? kQuadBreakClass : unit.character);
    }
    std::vector<char> breakAfter(shown.size());
    set_linebreaks_utf32(shown.data(), shown.size(), "zh", breakAfter.data());

    m_mayStartLine.assign(m_units.size(), false);
    std::size_t before = 0;
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        if (m_units[i].kind == Kind::Hidden) continue;
        // Asks about the shown unit before this one; the comparison takes in both mandatory and
        // allowed breaks. In "a <b>b</b>" the last letter shown is unit 5, and the space at unit 1
        // lets a line start there.
        m_mayStartLine[i] = before > 0 && breakAfter[before - 1] <= LINEBREAK_ALLOWBREAK;
        ++before;
    }
}

// The first shown unit is accepted at any width, and blanks never cause a wrap. With advances of
// 10 and a width of 45, "ab cd" overflows at unit 4 and goes back to unit 3, so the first line is
// "ab " with its blank.
int TextFlow::LineEnd(int start, float width) {
    const int count = static_cast<int>(m_units.size());
    int firstShown = -1;
    float x = 0;
    for (int i = start; i < count; ++i) {
        const Kind kind = m_units[i].kind;
        if (kind == Kind::LineBreak) return i + 1;
        if (kind == Kind::Hidden) continue;
        x += m_advances[i];
        if (firstShown < 0) {
            firstShown = i;
        } else if (kind != Kind::Blank && x > width + kTolerance) {
            if (m_mayStartLine.empty()) FindBreaks();
            int end = i;
            while (end > firstShown && !m_mayStartLine[end]) --end;
            // A word that is longer than the line is cut where it has to be.
            return end > firstShown ? end : i;
        }
    }
    return count;
}

void TextFlow::AddLine(int start, int end) {
    const Font& font = *m_settings.font;
    float largestFont = 0;
    float tallestQuad = 0;
    float width = 0;
    float inkedWidth = 0;
    for (int i = start; i < end; ++i) {
        const StyledUnit& unit = m_units[i];
        if (unit.kind == Kind::Hidden) continue;
        width += m_advances[i];
        if (unit.kind != Kind::Blank) inkedWidth = width;
        if (unit.kind == Kind::Quad) {
            tallestQuad = std::max(tallestQuad, unit.quadSize.y * SizeOf(unit));
        } else {
            largestFont = std::max(largestFont, SizeOf(unit));
        }
    }
    // A line with nothing but quads or hidden units, or none at all, takes the text's own size.
    if (largestFont == 0) largestFont = m_fontSize;

    // Blanks count towards the width at the end of a paragraph but not at a wrap. For an empty
    // text `end` is 0, and the first test keeps m_units[end - 1] from being read.
    const bool wrapped = end < std::ssize(m_units) && m_units[end - 1].kind != Kind::LineBreak;
    Line line{start, end, wrapped ? inkedWidth : width};
    // Spacing scales the height of the line above: if that runs from 0 to 24, a spacing of 1.5
    // puts this top at 36.
    if (!m_lines.empty()) line.top = LerpUnclamped(m_lines.back().top, m_lines.back().bottom, m_settings.lineSpacing);
    // Quads stand on the baseline, so they can push it down but add nothing below it.
    line.baseline = line.top + std::max(largestFont * font.Ascent(), tallestQuad);
    line.bottom = line.baseline + largestFont * font.Descent();
    m_lines.push_back(line);
}

}  // namespace rivod::engine
