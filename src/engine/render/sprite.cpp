/*
 * Converts a sprite's pixel area into texture coordinates and world units on demand.
 */
#include "engine/render/sprite.h"

namespace rivod::engine {
namespace {

Rect WholeOf(const Texture& texture) {
    return {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

}  // namespace

// The texture is checked here already, because WholeOf reads its size before the other
// constructor's body runs.
Sprite::Sprite(std::shared_ptr<Texture> texture) : Sprite(texture, WholeOf(base::Require(texture)), {0.5f, 0.5f}) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect area, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : m_texture(std::move(texture)),
      m_area(area),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit),
      m_border(border) {
    base::Require(m_texture);
}

Rect Sprite::Uv() const {
    const Rect whole = WholeOf(*m_texture);
    return {m_area.x / whole.width, m_area.y / whole.height, m_area.width / whole.width, m_area.height / whole.height};
}

Rect Sprite::LocalRect() const {
    const Vector2 size = m_area.Size() / m_pixelsPerUnit;
    // An area of 200 x 100 pixels at 100 per unit with a centred pivot starts at (-1, -0.5) and
    // measures (2, 1).
    return {-Vector2::Scale(m_pivot, size), size};
}

}  // namespace rivod::engine
