/*
 * Packs glyph bitmaps into horizontal shelves that are filled from left to right and stacked
 * upwards. Add asks FindShelf for a place and writes the pixels there; when it returns nothing,
 * the caller has to Grow or Clear and add again. Shelves keep their position when the texture
 * grows, so blocks given out earlier still hold in pixels.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/render/texture.h"

namespace rivod::engine {
namespace {

constexpr int kRim = 2;
/// Shelf heights are multiples of this, so that glyphs of about one height share them.
constexpr int kShelfStep = 4;

}  // namespace

GlyphAtlas::GlyphAtlas() : m_texture(std::make_shared<Texture2D>(kFirstSize, kFirstSize, TextureFormat::Alpha8)) {
    m_texture->SetName("Font Texture");
}

std::optional<AtlasGlyph> GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    if (bitmap.coverage.empty()) return AtlasGlyph{};
    // Height 13 needs 15 with the rim and takes a shelf of 16; height 15 needs 17 and takes one of
    // 20.
    Shelf* shelf = FindShelf(bitmap.width + kRim, (bitmap.height + kRim + kShelfStep - 1) / kShelfStep * kShelfStep);
    if (!shelf) return std::nullopt;

    const AtlasGlyph glyph{shelf->usedWidth, shelf->y, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    shelf->usedWidth += bitmap.width + kRim;
    for (int row = 0; row < bitmap.height; ++row) {
        // The bitmap starts with its top row but the texture counts from the bottom, so row 0
        // lands at y + height - 1.
        m_texture->Write(glyph.x, glyph.y + bitmap.height - 1 - row, bitmap.width, 1,
                         std::span(bitmap.coverage).subspan(row * bitmap.width, bitmap.width));
    }
    return glyph;
}

GlyphAtlas::Shelf* GlyphAtlas::FindShelf(int width, int height) {
    for (Shelf& shelf : m_shelves) {
        // The width is read anew, so a wider texture gives old shelves more room.
        if (shelf.height == height && shelf.usedWidth + width <= m_texture->Width()) return &shelf;
    }
    const int y = m_shelves.empty() ? kRim : m_shelves.back().y + m_shelves.back().height;
    if (y + height > m_texture->Height() || kRim + width > m_texture->Width()) return nullptr;
    return &m_shelves.emplace_back(Shelf{y, height, kRim});
}

bool GlyphAtlas::Grow() {
    const int width = m_texture->Width();
    const int height = m_texture->Height();
    // Sizes go 512x512, 512x1024, 1024x1024 and so on. The width reaches the limit last, so
    // testing it is enough.
    if (width >= kMaxSize) return false;
    // Height first, because only that makes room for new shelves.
    if (height > width) {
        m_texture->Resize(2 * width, height);
    } else {
        m_texture->Resize(width, 2 * height);
    }
    return true;
}

void GlyphAtlas::Clear() {
    m_shelves.clear();
    // Only the clear corner survives the first of these.
    m_texture->Resize(1, 1);
    m_texture->Resize(kFirstSize, kFirstSize);
}

}  // namespace rivod::engine
