#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/text/font_face.h"

namespace rivod::engine {

class Texture2D;

/// A glyph's block of the atlas, in pixels from the lower left. One without a picture has no size.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// From the pen on the baseline to the upper left corner, y up.
    int left = 0;
    int top = 0;
};

/// Packs glyphs onto shelves of one texture, with a clear rim round each. Texture coordinate (0, 0) is always clear.
class GlyphAtlas {
public:
    static constexpr int kFirstSize = 512;
    static constexpr int kMaxSize = 4096;

    GlyphAtlas();

    /// The same object for as long as the atlas lives.
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }

    /// Nothing when there is no room.
    std::optional<AtlasGlyph> Add(const GlyphBitmap& bitmap);
    /// Doubles the area and keeps every glyph's pixels in place; false at the limit.
    bool Grow();
    /// Forgets every glyph and goes back to the first size.
    void Clear();

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    Shelf* FindShelf(int width, int height);

    std::shared_ptr<Texture2D> m_texture;
    std::vector<Shelf> m_shelves;
};

}  // namespace rivod::engine
