/*
 * Draws one quad over the graphic's pixel-adjusted rectangle, with the texture as its material's
 * input and the uv rectangle in its vertices, so a new texture dirties the material and a new uv
 * rectangle the vertices.
 */
#include "engine/canvas/graphics/raw_image.h"

#include "engine/core/finite.h"
#include "engine/render/texture.h"

namespace rivod::engine {

RIVOD_COMPONENT(RawImage, "HostEngine.UI.RawImage");

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Include<Graphic>().Add("texture", &RawImage::m_texture).Add("uvRect", &RawImage::m_uvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (std::exchange(m_texture, texture) != texture) SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (!AcceptsFinite(Name(), "texture rectangle", uvRect)) return;
    if (std::exchange(m_uvRect, uvRect) != uvRect) SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!IsAlive(m_texture)) return;
    // A negative uv width mirrors the picture, hence the absolute value: 256 pixels at a width of
    // -0.5 give 128.
    SetFixedSize({std::round(std::abs(m_texture->Width() * m_uvRect.width)),
                  std::round(std::abs(m_texture->Height() * m_uvRect.height))});
}

void RawImage::OnPopulateMesh(VertexBuffer& mesh) {
    mesh.AddRect(PixelAdjustedRect(), GetColor(), m_uvRect);
}

}  // namespace rivod::engine
