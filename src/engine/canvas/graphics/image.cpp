/*
 * Builds the mesh for a rectangle that shows a sprite whole, sliced along its borders or partly
 * filled. The setters store a value and mark what it affects; OnPopulateMesh later reads the
 * fields and picks the way to draw. ActiveSprite settles which sprite counts, for the texture, the
 * sizes and the mesh alike. The fills work in shares of the rectangle and apply the same shares to
 * the texture coordinates, so a partial fill cuts the picture off instead of squeezing it.
 */
#include "engine/canvas/graphics/image.h"

#include "engine/canvas/canvas.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

namespace rivod::engine {
namespace {

/// A radial fill, in shares of the rectangle and degrees anticlockwise from the right.
struct Fan {
    Vector2 center;
    // The edge where a clockwise fill begins. The fan reaches from here `sweep` degrees clockwise,
    // and an anticlockwise fill starts at its other edge.
    float clockwiseStart;
    float sweep;
};

// `origin` must be 0 to 3, as it indexes the tables; they go clockwise from the lower left corner
// and from the bottom side. Radial90 at origin 0 turns about the lower left corner from 90
// degrees, straight up, to 0, along the bottom.
Fan FanOf(FillMethod method, int origin) {
    constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    constexpr Vector2 kSides[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float turn = 90.0f * origin;
    if (method == FillMethod::Radial90) return {kCorners[origin], 90 - turn, 90};
    if (method == FillMethod::Radial180) return {kSides[origin], 180 - turn, 180};
    return {{0.5f, 0.5f}, turn - 90, 360};
}

/// Where a ray from the fan's centre leaves the rectangle, each quarter counting as a square.
Vector2 RimPoint(const Fan& fan, float degrees) {
    const Vector2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    // The distance to the farther side on each axis: 0.5 from the middle, 1 from an edge.
    const Vector2 reach = Vector2::Max(fan.center, Vector2::One() - fan.center);
    // Dividing by the larger part of the direction puts the point on the rim of a square, so 45
    // degrees meets a corner whatever the rectangle's shape. From the centre (0.5, 0) the reach is
    // (0.5, 1), and 45 degrees gives (1, 1). The divisor can't be zero, being at least about 0.7.
    return fan.center + Vector2::Scale(direction, reach) / std::max(std::abs(direction.x), std::abs(direction.y));
}

void AddRadialFill(VertexBuffer& mesh, const Image& image, const Rect& rect, const Rect& uv) {
    // The mask brings any origin into the range of the tables: 5 becomes 1.
    const Fan fan = FanOf(image.GetFillMethod(), image.FillOrigin() & 3);
    const float start = image.FillsClockwise() ? fan.clockwiseStart : fan.clockwiseStart - fan.sweep;
    const float filled = fan.sweep * image.FillAmount();
    const auto at = [&](Vector2 share) { return VertexAt(share, rect, image.GetColor(), uv); };
    const auto rim = [&](float swept) {
        return at(RimPoint(fan, start + std::min(swept, filled) * (image.FillsClockwise() ? -1 : 1)));
    };
    // One quad for each quarter begun. Quarters start along an axis, so the point at 45 degrees is
    // the corner, and the quad follows the rim exactly. Points past the end fall together on it: a
    // full circle filled to 0.3 sweeps 108 degrees, which gives quads at 0, 45, 90 and at 90, 108,
    // 108.
    for (float swept = 0; swept < filled; swept += 90) {
        mesh.AddQuad(std::array{at(fan.center), rim(swept), rim(swept + 45), rim(swept + 90)});
    }
}

void AddStraightFill(VertexBuffer& mesh, const Image& image, const Rect& rect, const Rect& uv) {
    const int axis = image.GetFillMethod() == FillMethod::Horizontal ? 0 : 1;
    Vector2 start;
    Vector2 share = Vector2::One();
    share[axis] = image.FillAmount();
    // Origin 1 fills from the far side: an amount of 0.25 covers the shares from 0.75 to 1. Any
    // other origin fills from the near side.
    if (image.FillOrigin() == 1) start[axis] = 1 - share[axis];
    const auto part = [&](const Rect& whole) {
        return Rect(whole.Min() + Vector2::Scale(start, whole.Size()), Vector2::Scale(share, whole.Size()));
    };
    mesh.AddRect(part(rect), image.GetColor(), part(uv));
}

/// The four lines across one axis of a sliced rectangle. Borders that don't fit shrink in proportion.
std::array<float, 4> Slices(float min, float size, float lowBorder, float highBorder) {
    const float borders = lowBorder + highBorder;
    // Borders of 20 and 40 in a size of 30 are halved to 10 and 20, so the inner lines meet and
    // the middle is empty. The test for borders above zero avoids dividing by zero when the size
    // is negative.
    const float fit = borders > size && borders > 0 ? size / borders : 1;
    return {min, min + lowBorder * fit, min + size - highBorder * fit, min + size};
}

}  // namespace

RIVOD_COMPONENT(Image, "HostEngine.UI.Image");

void Image::Describe(Fields<Image>& fields) {
    fields.Include<Graphic>()
        .Add("sprite", &Image::m_sprite)
        .Add("imageType", &Image::m_imageType)
        .Add("preserveAspect", &Image::m_preserveAspect)
        .Add("fillCenter", &Image::m_fillCenter)
        .Add("fillMethod", &Image::m_fillMethod)
        .Add("fillAmount", &Image::m_fillAmount)
        .Add("fillClockwise", &Image::m_fillClockwise)
        .Add("fillOrigin", &Image::m_fillOrigin);
}

std::shared_ptr<Sprite> Image::ActiveSprite() const {
    // A sprite that is no longer alive counts as none, so a dead override gives way to the image's
    // own sprite.
    return IsAlive(m_overrideSprite) ? m_overrideSprite : IsAlive(m_sprite) ? m_sprite : nullptr;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    ChangeSprite(m_sprite, std::move(sprite));
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    ChangeSprite(m_overrideSprite, std::move(sprite));
}

void Image::ChangeSprite(std::shared_ptr<Sprite>& field, std::shared_ptr<Sprite> sprite) {
    if (field == sprite) return;
    // Worked out before the field is overwritten. Sprites that share a texture, as in an atlas,
    // need only a new mesh and layout; a change from or to no sprite counts as another texture.
    const bool sameTexture = IsAlive(field) && IsAlive(sprite) && field->GetTexture() == sprite->GetTexture();
    field = std::move(sprite);
    if (!sameTexture) SetMaterialDirty();
    SetLayoutDirty();
    SetVerticesDirty();
}

// For fields that affect nothing but the mesh; whatever else a change touches, the caller has to
// mark itself.
template <class Value>
void Image::Change(Value& field, Value value) {
    if (std::exchange(field, value) != value) SetVerticesDirty();
}

void Image::SetImageType(ImageType type) {
    // The type also decides the preferred size, which for a sliced image counts only the borders.
    if (type != m_imageType) SetLayoutDirty();
    Change(m_imageType, type);
}

void Image::SetPreserveAspect(bool preserve) {
    Change(m_preserveAspect, preserve);
}

void Image::SetFillCenter(bool fill) {
    Change(m_fillCenter, fill);
}

void Image::SetFillMethod(FillMethod method) {
    Change(m_fillMethod, method);
}

void Image::SetFillAmount(float amount) {
    if (!AcceptsFinite(Name(), "fill amount", amount)) return;
    // Clamped before the comparison, so going from 1 to 1.5 rebuilds nothing.
    Change(m_fillAmount, Clamp01(amount));
}

void Image::SetFillClockwise(bool clockwise) {
    Change(m_fillClockwise, clockwise);
}

void Image::SetFillOrigin(int origin) {
    // Stored as given; AddRadialFill wraps it, while AddStraightFill only asks whether it is 1.
    Change(m_fillOrigin, origin);
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const std::shared_ptr<Sprite> sprite = ActiveSprite();
    return sprite ? sprite->GetTexture() : nullptr;
}

void Image::SetNativeSize() {
    if (const std::shared_ptr<Sprite> sprite = ActiveSprite())
        SetFixedSize(sprite->Area().Size() * UnitsPerSpritePixel(*sprite));
}

float Image::PreferredSize(Axis axis) const {
    const std::shared_ptr<Sprite> sprite = ActiveSprite();
    if (!sprite) return 0;
    const Vector4 border = sprite->Border();
    const Vector2 pixels =
        m_imageType == ImageType::Sliced ? Vector2(border.x + border.z, border.y + border.w) : sprite->Area().Size();
    return Along(pixels, axis) * UnitsPerSpritePixel(*sprite);
}

float Image::UnitsPerSpritePixel(const Sprite& sprite) const {
    const Handle<Canvas> canvas = GetCanvas();
    // With 100 reference pixels per unit, a sprite of 200 pixels per unit gets 0.5 canvas units
    // for each of its pixels.
    return (canvas ? canvas->ReferencePixelsPerUnit() : Sprite::kDefaultPixelsPerUnit) / sprite.PixelsPerUnit();
}

Rect Image::DrawnRect(const Sprite* sprite) const {
    const Rect rect = PixelAdjustedRect();
    // The check for an empty area also keeps the division below from having a zero divisor.
    if (!m_preserveAspect || !sprite || sprite->Area().IsEmpty()) return rect;
    const Vector2 picture = sprite->Area().Size();
    const Vector2 size = picture * std::min(rect.width / picture.x, rect.height / picture.y);
    // The pivot shares out the room left over. A 50 by 50 picture in a 200 by 100 rectangle is
    // drawn at 100 by 100; a pivot of 0.5 leaves 50 on either side, a pivot of 0 puts it at the
    // left.
    return {rect.Min() + Vector2::Scale(rect.Size() - size, GetRectTransform()->Pivot()), size};
}

void Image::OnPopulateMesh(VertexBuffer& mesh) {
    const std::shared_ptr<Sprite> sprite = ActiveSprite();
    // Without a sprite there are no borders, so a sliced image falls through to the plain
    // rectangle below.
    if (sprite && m_imageType == ImageType::Sliced) return AddSliced(mesh, *sprite);

    const Rect rect = DrawnRect(sprite.get());
    const Rect uv = sprite ? sprite->Uv() : Rect(0, 0, 1, 1);
    // A full fill needs no cutting and takes the plain path, whatever its method.
    if (m_imageType != ImageType::Filled || m_fillAmount >= 1) return mesh.AddRect(rect, GetColor(), uv);
    if (m_fillAmount <= 0) return;
    const bool straight = m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical;
    (straight ? AddStraightFill : AddRadialFill)(mesh, *this, rect, uv);
}

void Image::AddSliced(VertexBuffer& mesh, const Sprite& sprite) const {
    const Rect rect = PixelAdjustedRect();
    const Rect uv = sprite.Uv();
    // The borders are needed in two measures: in canvas units for the positions and, further down,
    // as shares of the whole texture for the coordinates. A border of 16 pixels in a texture 256
    // wide is 0.0625. When the positions have to shrink, the coordinates don't, so the corners are
    // drawn smaller but complete.
    const Vector4 pixels = sprite.Border();
    const Vector4 border = pixels * UnitsPerSpritePixel(sprite);
    const auto width = static_cast<float>(sprite.GetTexture()->Width());
    const auto height = static_cast<float>(sprite.GetTexture()->Height());
    const auto xs = Slices(rect.x, rect.width, border.x, border.z);
    const auto ys = Slices(rect.y, rect.height, border.y, border.w);
    const auto us = Slices(uv.x, uv.width, pixels.x / width, pixels.z / width);
    const auto vs = Slices(uv.y, uv.height, pixels.y / height, pixels.w / height);

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect cell = Rect::MinMax({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]});
            // Cells are empty where a border is zero or the shrunken borders have met. Leaving out
            // the centre cell gives a frame.
            if (cell.IsEmpty() || (x == 1 && y == 1 && !m_fillCenter)) continue;
            mesh.AddRect(cell, GetColor(), Rect::MinMax({us[x], vs[y]}, {us[x + 1], vs[y + 1]}));
        }
    }
}

}  // namespace rivod::engine
