#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/asset.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"

namespace rivod::engine {

/// A typeface (".ttf", ".otf", ".ttc") with the atlas of the glyphs drawn from it so far. A character that it lacks is
/// taken from the default font, and failing that shows as a box.
class Font : public Asset {
public:
    explicit Font(std::shared_ptr<FontFace> face);

    /// The package's "Font/Default", else the system's WenQuanYi Micro Hei; null, and logged once, without either.
    static std::shared_ptr<Font> Default();

    bool HasGlyph(char32_t character) const;
    /// These three are in ems, so that a layout is the same at every scale.
    float Ascent() const { return m_face->Ascent(); }
    float Descent() const { return m_face->Descent(); }
    float Advance(char32_t character) const;

    /// Draws the glyph into the atlas on first use, which may start a new generation.
    AtlasGlyph Glyph(const GlyphShape& shape);
    const GlyphAtlas& Atlas() const { return m_atlas; }
    /// Rises when the atlas grows or starts afresh, which outdates every texture coordinate given out before.
    int Generation() const { return m_generation; }

private:
    const FontFace& FaceFor(char32_t character) const;
    bool MakeRoom();

    std::shared_ptr<FontFace> m_face;
    GlyphAtlas m_atlas;
    std::unordered_map<std::uint64_t, AtlasGlyph> m_glyphs;
    mutable std::unordered_map<char32_t, float> m_advances;
    int m_generation = 0;
    int m_clearedInFrame = -1;
    bool m_overflowLogged = false;
};

}  // namespace rivod::engine
