#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rivod::engine {

/// One way of drawing one character.
struct GlyphShape {
    static constexpr int kMaxPixelSize = 200;
    static constexpr int kPhases = 4;
    /// In ems.
    static constexpr float kBoldWidening = 0.045f;

    char32_t character = 0;
    int pixelSize = 0;
    /// How many 1/kPhases of a pixel the glyph lies to the right of the grid.
    int phase = 0;
    bool bold = false;
    bool italic = false;
};

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen on the baseline to the upper left corner, y up.
    int left = 0;
    int top = 0;
    /// Rows from the top.
    std::vector<std::uint8_t> coverage;
};

/// The first face of a font file, read by FreeType. Metrics are unhinted and in ems.
class FontFace {
public:
    /// Both throw Error for anything but a scalable font.
    static std::shared_ptr<FontFace> FromBytes(std::string bytes);
    static std::shared_ptr<FontFace> FromFile(const std::filesystem::path& file);

    ~FontFace();

    bool Has(char32_t character) const;
    float Ascent() const;
    /// Positive.
    float Descent() const;
    float Advance(char32_t character) const;
    /// Empty for a blank and for a glyph that can't be read.
    GlyphBitmap Draw(const GlyphShape& shape) const;

private:
    struct Library;

    FontFace();

    std::unique_ptr<Library> m_library;
};

}  // namespace rivod::engine
