#pragma once

#include "engine/render/texture.h"

namespace rivod::engine {

/// A named part of a texture.
class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// Of the whole texture. Both throw Error without a texture.
    explicit Sprite(std::shared_ptr<Texture> texture);
    Sprite(std::shared_ptr<Texture> texture, Rect area, Vector2 pivot, float pixelsPerUnit = kDefaultPixelsPerUnit,
           Vector4 border = {});

    /// Never null.
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    /// In the texture's pixels, from its lower left.
    Rect Area() const { return m_area; }
    /// The same in texture coordinates.
    Rect Uv() const;
    /// From (0, 0) at the area's lower left to (1, 1).
    Vector2 Pivot() const { return m_pivot; }
    /// Always above 0.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    /// The pixels that slicing leaves unstretched: left, bottom, right, top.
    Vector4 Border() const { return m_border; }
    /// In world units, around the pivot.
    Rect LocalRect() const;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_area;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_border;
};

}  // namespace rivod::engine
