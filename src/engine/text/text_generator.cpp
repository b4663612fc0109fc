/*
 * Turns a string and its settings into lines, caret positions and quads, all in pixels. TextFlow
 * breaks the text into lines in canvas units, at a size that is given or searched for; Place then
 * walks those lines with a pen, scales everything and asks the font for each glyph it draws. Both
 * public entry points share this path and differ only in whether quads are made. The results stay
 * in the generator until the next call replaces them, while the preferred sizes use a flow of
 * their own and touch no generator.
 */
#include "engine/text/text_generator.h"

#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/text_flow.h"

namespace rivod::engine {
namespace {

using Kind = StyledUnit::Kind;

/// Small letters are drawn between pixels too, or their spacing would look uneven. Ideographs stay on the grid.
constexpr int kLargestPhasedSize = 32;
constexpr char32_t kFirstIdeograph = 0x2E80;

// An infinite width makes the flow break only where the text itself does.
float WrapWidth(const TextSettings& settings) {
    return settings.horizontalOverflow == HorizontalWrap::Wrap ? settings.extents.x : kInfinity;
}

// A binary search, which relies on a text that fits at one size also fitting at every smaller one.
// From 10 to 40 it tries 25; if that fits it tries 33, else 17. The smallest size is returned even
// when it doesn't fit. The flow is left at the last size tried, which need not be the one
// returned.
int BestFittingSize(TextFlow& flow, const TextSettings& settings) {
    int largest = Clamp(settings.maxSize, 1, static_cast<int>(kMaxFontSize));
    int smallest = Clamp(settings.minSize, 1, largest);
    while (smallest < largest) {
        // Rounded up, or the search would never end: between 39 and 40 a rounded-down middle is 39
        // again and again.
        const int size = (smallest + largest + 1) / 2;
        flow.Flow(size, WrapWidth(settings));
        if (flow.FitsIn(settings.extents)) {
            smallest = size;
        } else {
            largest = size - 1;
        }
    }
    return smallest;
}

// The corners run clockwise from the top left, with y pointing up in both the box and the texture.
// Without a `uv` all four share the texture coordinate (0, 0).
void AddQuad(std::vector<Vertex>& vertices, const Rect& box, Color32 color, const Rect& uv = {}) {
    for (const Vector2 corner : {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)}) {
        vertices.push_back({.position = {box.x + corner.x * box.width, box.y + corner.y * box.height, 0},
                            .color = color,
                            .uv = {uv.x + corner.x * uv.width, uv.y + corner.y * uv.height}});
    }
}

/// `pen` and `size` are in pixels, and the pen's y is whole.
void AddGlyph(std::vector<Vertex>& vertices, Font& font, const StyledUnit& unit, Vector2 pen, float size) {
    GlyphShape shape{.character = unit.character,
                     .pixelSize = Clamp(RoundToInt(size), 1, GlyphShape::kMaxPixelSize),
                     .bold = unit.style.bold,
                     .italic = unit.style.italic};
    float x = std::round(pen.x);
    if (shape.pixelSize <= kLargestPhasedSize && unit.character < kFirstIdeograph) {
        // Rounding to a phase comes before the split into pixel and phase, so that the phase stays
        // below kPhases. With four phases, a pen at 10.3 gives 10.25: pixel 10, phase 1. A pen at
        // 10.9 gives 11: pixel 11, phase 0.
        const float phased = std::round(pen.x * GlyphShape::kPhases) / GlyphShape::kPhases;
        x = std::floor(phased);
        shape.phase = FloorToInt((phased - x) * GlyphShape::kPhases);
    }

    // The glyph is fetched before the atlas is measured, because fetching it can make the atlas
    // grow.
    const AtlasGlyph glyph = font.Glyph(shape);
    const Texture2D& atlas = *font.Atlas().GetTexture();
    const Vector2 texel(1.0f / atlas.Width(), 1.0f / atlas.Height());
    // A glyph above the largest size is drawn at that size and its quad enlarged. Below it the
    // factor stays 1, so one texel covers one pixel.
    const float stretch = std::max(size / GlyphShape::kMaxPixelSize, 1.0f);
    AddQuad(vertices,
            {x + glyph.left * stretch, pen.y + (glyph.top - glyph.height) * stretch, glyph.width * stretch,
             glyph.height * stretch},
            unit.style.color, {glyph.x * texel.x, glyph.y * texel.y, glyph.width * texel.x, glyph.height * texel.y});
}

void AddUnit(std::vector<Vertex>& vertices, Font& font, const StyledUnit& unit, Vector2 pen, float size) {
    if (unit.kind == Kind::Glyph) return AddGlyph(vertices, font, unit, pen, size);
    // A box without a glyph stands on the baseline, its left edge on a whole pixel.
    AddQuad(vertices, {{std::round(pen.x), pen.y}, unit.quadSize * size}, unit.style.color);
}

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextSettings& settings) {
    Generate(text, settings, true);
}

void TextGenerator::LayOut(std::string_view text, const TextSettings& settings) {
    Generate(text, settings, false);
}

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, bool withVertices) {
    // Set before the font is looked at, so the size is up to date even when there is nothing to
    // lay out.
    m_fontSizeUsed = settings.fontSize;
    // Without a font every result is empty; not even the caret's entry remains.
    if (!settings.font) return Clear();

    TextFlow flow(text, settings);
    if (settings.bestFit) m_fontSizeUsed = BestFittingSize(flow, settings);
    // Needed after a search too, which may have ended on a size that was too large.
    flow.Flow(m_fontSizeUsed, WrapWidth(settings));
    if (settings.verticalOverflow == VerticalWrap::Truncate) flow.Truncate(settings.extents.y);

    // A glyph that makes the atlas grow outdates the texture coordinates of those before it.
    int generation;
    // Line breaks don't depend on the atlas, so only the placing is repeated, not the flow.
    do {
        generation = settings.font->Generation();
        Place(flow, settings, withVertices);
    } while (generation != settings.font->Generation());
}

void TextGenerator::Clear() {
    m_vertices.clear();
    m_characters.clear();
    m_lines.clear();
}

void TextGenerator::Place(const TextFlow& flow, const TextSettings& settings, bool withVertices) {
    // Place may run several times for one text, so each run starts from empty lists.
    Clear();
    const float scale = settings.scaleFactor;
    const Vector2 alignment = AnchorPivot(settings.alignment);
    // The point of the rectangle that the text is aligned to, measured from the pivot. With
    // extents of 200 by 100 and a centred pivot, UpperLeft gives (-100, 50). MiddleCenter gives
    // (0, 0), and a text 30 high then has its top at 15.
    const Vector2 anchor = Vector2::Scale(alignment - settings.pivot, settings.extents);
    const float top = anchor.y + (1 - alignment.y) * flow.Height();

    Vector2 pen;
    for (const TextFlow::Line& line : flow.Lines()) {
        const float lineTop = (top - line.top) * scale;
        m_lines.push_back({line.start, lineTop, (line.bottom - line.top) * scale});
        // Only the baseline is put on a whole pixel. The x keeps its fraction, so that AddGlyph
        // can pick a phase and rounding errors don't add up along the line.
        pen = {(anchor.x - alignment.x * line.width) * scale, std::round((top - line.baseline) * scale)};
        for (int i = line.start; i < line.end; ++i) {
            const StyledUnit& unit = flow.Unit(i);
            if (withVertices) AddUnit(m_vertices, *settings.font, unit, pen, flow.SizeOf(unit) * scale);
            // Added with or without vertices, so an index means the same unit in either case.
            m_characters.push_back({{pen.x, lineTop}, flow.Advance(i) * scale});
            pen.x += m_characters.back().width;
        }
    }
    // The caret after the last unit has no width. This relies on the flow having at least one
    // line.
    m_characters.push_back({{pen.x, m_lines.back().top}});
    // An empty quad for that caret keeps the vertices at four for each character entry.
    if (withVertices) AddQuad(m_vertices, {{std::round(pen.x), pen.y}, {}}, settings.color);
}

// Rounded up before scaling: 41.2 units at a scale of 2 give 84 pixels, not 83.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0;
    TextFlow flow(text, settings);
    flow.Flow(settings.fontSize, kInfinity);
    return std::ceil(flow.Width()) * settings.scaleFactor;
}

// Nothing is truncated here, so the height covers every line whatever the vertical overflow says.
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0;
    TextFlow flow(text, settings);
    // A text without a width yet is measured as it would be with all the room it wants.
    flow.Flow(settings.fontSize, settings.extents.x > 0 ? WrapWidth(settings) : kInfinity);
    return std::ceil(flow.Height()) * settings.scaleFactor;
}

}  // namespace rivod::engine
