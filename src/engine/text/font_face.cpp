/*
 * Opens a font through FreeType, reads its metrics in font units and renders single glyphs to
 * 8-bit coverage. Both factories fill a Library, which owns the FreeType state, and pass the
 * result through Check before the face is handed out. Draw loads an outline, applies weight, slant
 * and phase to it, and only then renders and copies it. It is const but changes the shared glyph
 * slot and pixel size, so calls on one face must not overlap.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "base/error.h"

namespace rivod::engine {
namespace {

/// Outlines are measured in 1/64 pixel.
constexpr int kSubpixels = 64;
constexpr FT_Fixed kFixedOne = 0x10000;
// In 16.16 fixed point, x becomes x + y / 5 and y stays: a point 10 pixels above the baseline
// moves 2 to the right, and one on the baseline keeps its place.
constexpr FT_Matrix kSlant{kFixedOne, kFixedOne / 5, 0, kFixedOne};

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& source = slot.bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0) return {};
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), slot.bitmap_left,
                       slot.bitmap_top};
    bitmap.coverage.resize(std::size_t{source.width} * source.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows lie `pitch` bytes apart, which can be more than the width, so they are
        // copied one by one into tightly packed rows.
        std::copy_n(source.buffer + row * source.pitch, bitmap.width, bitmap.coverage.begin() + row * bitmap.width);
    }
    return bitmap;
}

}  // namespace

struct FontFace::Library {
    Library() {
        if (FT_Init_FreeType(&freetype) != 0) throw base::Error("the font library can't be started");
    }
    // This also closes the face. The members are destroyed after this body, so `bytes` is still
    // there while FreeType lets go of it.
    ~Library() { FT_Done_FreeType(freetype); }

    void Check(FT_Error opened) const {
        if (opened != 0) throw base::Error("not a font file (error {0})", opened);
        // The error is tested first because a failed opening leaves no face to look at. A zero
        // units_per_EM would make InEms divide by zero.
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) throw base::Error("the font is not scalable");
    }

    float InEms(FT_Long fontUnits) const { return static_cast<float>(fontUnits) / face->units_per_EM; }

    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    /// FreeType reads from these for as long as the face lives.
    std::string bytes;
    int pixelSize = 0;
};

FontFace::FontFace() : m_library(std::make_unique<Library>()) {}
// Defined here because the unique_ptr needs the complete Library to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::string bytes) {
    std::shared_ptr<FontFace> made(new FontFace());
    Library& library = *made->m_library;
    // The bytes must be in their final place before the face is opened, as FreeType keeps the
    // pointer it is given.
    library.bytes = std::move(bytes);
    library.Check(FT_New_Memory_Face(library.freetype, reinterpret_cast<const FT_Byte*>(library.bytes.data()),
                                     std::ssize(library.bytes), 0, &library.face));
    return made;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& file) {
    std::shared_ptr<FontFace> made(new FontFace());
    Library& library = *made->m_library;
    library.Check(FT_New_Face(library.freetype, file.c_str(), 0, &library.face));
    return made;
}

bool FontFace::Has(char32_t character) const {
    return FT_Get_Char_Index(m_library->face, character) != 0;
}

float FontFace::Ascent() const {
    return m_library->InEms(m_library->face->ascender);
}

float FontFace::Descent() const {
    return std::abs(m_library->InEms(m_library->face->descender));
}

float FontFace::Advance(char32_t character) const {
    FT_Fixed advance = 0;
    // Unscaled advances come in font units, so the size last set by Draw has no influence.
    FT_Get_Advance(m_library->face, FT_Get_Char_Index(m_library->face, character), FT_LOAD_NO_SCALE, &advance);
    return m_library->InEms(advance);
}

GlyphBitmap FontFace::Draw(const GlyphShape& shape) const {
    const FT_Face face = m_library->face;
    if (m_library->pixelSize != shape.pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, shape.pixelSize) != 0) return {};
        m_library->pixelSize = shape.pixelSize;
    }
    // Light hinting moves outlines only vertically, so they keep to the unhinted advances.
    if (FT_Load_Char(face, shape.character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};

    FT_Outline* outline = &face->glyph->outline;
    if (shape.bold) {
        // At 20 pixels this is 0.045 * 20 * 64 = 57 units, about 0.9 pixel. TextFlow::Measure
        // widens bold advances by the same constant, so the two must change together.
        const auto weight = static_cast<FT_Pos>(GlyphShape::kBoldWidening * shape.pixelSize * kSubpixels);
        FT_Outline_EmboldenXY(outline, weight, weight / 2);
    }
    if (shape.italic) FT_Outline_Transform(outline, &kSlant);
    // Phase 3 shifts by 3 * 64 / 4 = 48 units, which is 0.75 pixel.
    FT_Outline_Translate(outline, shape.phase * kSubpixels / GlyphShape::kPhases, 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
    return CopyBitmap(*face->glyph);
}

}  // namespace rivod::engine
