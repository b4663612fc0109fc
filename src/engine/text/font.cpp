/*
 * Looks up advances and drawn glyphs for a typeface and caches both. Glyph tries m_glyphs first,
 * then has the face chosen by FaceFor draw the shape and puts the bitmap into the atlas, calling
 * MakeRoom until it fits or no room can be made. Growing or clearing the atlas raises
 * m_generation, so a caller that keeps texture coordinates must compare Generation() and ask
 * again. DefaultFont supplies the fallback face, from the package or else from the system's
 * folders.
 */
#include "engine/text/font.h"

#include <cstdlib>

#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace rivod::engine {
namespace {

constexpr std::string_view kPackagedFont = "Font/Default";
/// Where distributions put the font, below one of the system's data folders.
constexpr std::string_view kSystemFonts[] = {"fonts/truetype/wqy/wqy-microhei.ttc",
                                             "fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
                                             "fonts/wqy-microhei-fonts/wqy-microhei.ttc"};
constexpr std::string_view kStandardDataFolders = "/usr/local/share:/usr/share";

std::shared_ptr<Font> LoadSystemFont() {
    const char* chosen = std::getenv("XDG_DATA_DIRS");
    // Folders from the environment come first and so win over the standard ones. Without the
    // variable the list starts with a colon, whose empty piece is dropped.
    const std::string folders = std::string(chosen ? chosen : "") + ":" + std::string(kStandardDataFolders);
    for (const std::string& folder : base::Split(folders, ':', base::EmptyPieces::Drop)) {
        for (const std::string_view name : kSystemFonts) {
            const std::filesystem::path file = std::filesystem::path(folder) / name;
            std::error_code ignored;
            // Given an error code, exists() answers false for a folder that can't be read instead
            // of throwing.
            if (!std::filesystem::exists(file, ignored)) continue;
            auto font = std::make_shared<Font>(FontFace::FromFile(file));
            font->SetName("Default");
            return font;
        }
    }
    throw base::Error("no text can be drawn: the package has no {0}, and wqy-microhei is not installed", kPackagedFont);
}

struct DefaultFont {
    DefaultFont() : font(builtin::Load<Font>(kPackagedFont)) {
        if (!font) base::Guarded([this] { font = LoadSystemFont(); });
    }

    std::shared_ptr<Font> font;
};

std::uint64_t KeyOf(const GlyphShape& shape) {
    // Size 20, phase 3, bold and upright gives 20 * 4 + 3 = 83, then 83 * 2 + 1 = 167, then 167 *
    // 2 + 0 = 334. The phase must stay below kPhases, or two shapes would share a key.
    const std::uint64_t variant =
        ((shape.pixelSize * GlyphShape::kPhases + shape.phase) * 2 + shape.bold) * 2 + shape.italic;
    return variant << 32 | shape.character;
}

std::vector<std::shared_ptr<Asset>> LoadFont(const AssetSource& source) {
    return {std::make_shared<Font>(FontFace::FromBytes(std::string(source.bytes)))};
}

}  // namespace

RIVOD_ASSET_KIND("Font", {".ttf", ".otf", ".ttc"}, &LoadFont);

Font::Font(std::shared_ptr<FontFace> face) : m_face(std::move(face)) {}

std::shared_ptr<Font> Font::Default() {
    return Service<DefaultFont>().font;
}

bool Font::HasGlyph(char32_t character) const {
    return FaceFor(character).Has(character);
}

float Font::Advance(char32_t character) const {
    // Advances are in ems and don't depend on the atlas, so MakeRoom leaves this cache alone.
    const auto [entry, isNew] = m_advances.try_emplace(character);
    if (isNew) entry->second = FaceFor(character).Advance(character);
    return entry->second;
}

AtlasGlyph Font::Glyph(const GlyphShape& shape) {
    const std::uint64_t key = KeyOf(shape);
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;

    const GlyphBitmap bitmap = FaceFor(shape.character).Draw(shape);
    std::optional<AtlasGlyph> glyph = m_atlas.Add(bitmap);
    while (!glyph && MakeRoom()) glyph = m_atlas.Add(bitmap);
    // The failure isn't cached, so the next call for this shape tries again.
    if (!glyph) return {};
    m_glyphs.emplace(key, *glyph);
    return *glyph;
}

const FontFace& Font::FaceFor(char32_t character) const {
    if (m_face->Has(character)) return *m_face;
    const std::shared_ptr<Font> fallback = Default();
    // When neither face has the character, the font's own face draws its glyph 0, the box.
    return fallback && fallback->m_face->Has(character) ? *fallback->m_face : *m_face;
}

bool Font::MakeRoom() {
    if (!m_atlas.Grow()) {
        // Starting afresh drops the glyphs that are no longer shown. Doing so twice in a frame would never end.
        if (m_clearedInFrame == Time::FrameCount()) {
            if (!std::exchange(m_overflowLogged, true)) {
                base::LogError("font {0}: too many large glyphs are shown at once, so some are left out", Name());
            }
            return false;
        }
        m_clearedInFrame = Time::FrameCount();
        // Both are emptied together, since an entry left in m_glyphs would point at pixels that
        // later belong to another glyph.
        m_atlas.Clear();
        m_glyphs.clear();
    }
    ++m_generation;
    return true;
}

}  // namespace rivod::engine
