/*
 * Turns the bytes of a picture asset into one texture and the sprites cut from it. The size that
 * the header declares goes to a safe point first; only then are the import settings read and the
 * pixels decoded. The texture leads the returned list, followed by the sprite of the picture's own
 * settings and then by those of its `sprites` list, and every sprite shares that one texture.
 */
#include "base/safe_point.h"
#include "engine/assets/asset_kind.h"
#include "engine/render/picture_file.h"
#include "engine/render/sprite.h"

namespace rivod::engine {
namespace {

struct SpriteSettings {
    static void Describe(Fields<SpriteSettings>& fields) {
        fields.Add("name", &SpriteSettings::name)
            .Add("rect", &SpriteSettings::rect)
            .Add("pivot", &SpriteSettings::pivot)
            .Add("border", &SpriteSettings::border)
            .Add("pixelsPerUnit", &SpriteSettings::pixelsPerUnit);
    }

    // A single number stands for all four sides, so 3 gives (3, 3, 3, 3). Null leaves the vector
    // as constructed, and any other value is read as a vector.
    Vector4 Border() const {
        Vector4 sides;
        if (border.IsNumber()) {
            sides = Vector4::One() * border.AsFloat();
        } else if (!border.IsNull()) {
            ReadValue(sides, border, NoReferences());
        }
        return sides;
    }

    std::shared_ptr<Sprite> MakeSprite(const std::shared_ptr<Texture>& texture) const {
        const Rect whole(0, 0, texture->Width(), texture->Height());
        // A rect left at its default means the whole picture. Any other must come back unchanged
        // from the intersection: on a 64 by 64 texture, one that starts at x 60 and is 8 wide
        // would be cut to 4, so it is refused.
        const Rect area = rect == Rect() ? whole : rect;
        if (area.IsEmpty() || area.Intersection(whole) != area) {
            throw base::Error("the sprite \"{0}\" does not lie in its picture", name);
        }
        auto sprite = std::make_shared<Sprite>(texture, area, pivot, pixelsPerUnit, Border());
        sprite->SetName(name);
        return sprite;
    }

    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    base::Json border;
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

struct PictureSettings : SpriteSettings {
    static void Describe(Fields<PictureSettings>& fields) {
        fields.Include<SpriteSettings>()
            .Add("filter", &PictureSettings::filter)
            .Add("wrap", &PictureSettings::wrap)
            .Add("mipmaps", &PictureSettings::mipmaps)
            .Add("sprites", &PictureSettings::sprites);
    }

    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool mipmaps = false;
    std::vector<SpriteSettings> sprites;
};

std::size_t DeclaredByPicture(std::string_view bytes) {
    return PictureFile(bytes).TextureBytes();
}

std::vector<std::shared_ptr<Asset>> LoadPicture(const AssetSource& source) {
    // The picture is one piece of a metered load.
    base::SafePoint(DeclaredByPicture(source.bytes));
    PictureSettings settings;
    if (!source.import.IsNull()) ReadValue(settings, source.import, source.context);
    // The settings have to be read by now, since decoding needs the mipmap choice.
    const std::shared_ptr<Texture2D> texture = Texture2D::Decode(source.bytes, settings.mipmaps);
    texture->SetFilter(settings.filter);
    texture->SetWrap(settings.wrap);

    std::vector<std::shared_ptr<Asset>> assets{texture, settings.MakeSprite(texture)};
    for (const SpriteSettings& sprite : settings.sprites) assets.push_back(sprite.MakeSprite(texture));
    return assets;
}

}  // namespace

// The last argument measures a file by its header alone, and throws as PictureFile does when that
// header is bad.
RIVOD_ASSET_KIND("Picture", {".png", ".jpg", ".jpeg"}, &LoadPicture, nullptr,
                 [](const std::string& bytes) { return DeclaredByPicture(bytes); });

}  // namespace rivod::engine
