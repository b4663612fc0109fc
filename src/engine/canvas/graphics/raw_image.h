/*
 * Declares a graphic that shows a texture directly, without a sprite, and picks the part to show
 * by a rectangle in texture coordinates.
 */
#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace rivod::engine {

/// Any texture, a render texture too, stretched over the rectangle.
class RawImage : public Graphic {
public:
    static void Describe(Fields<RawImage>& fields);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uvRect);

    std::shared_ptr<Texture> MainTexture() const override { return m_texture; }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexBuffer& mesh) override;

private:
    std::shared_ptr<Texture> m_texture;
    // The whole texture once. A width of 0.5 shows half of it, and SetNativeSize then halves the
    // width too.
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace rivod::engine
