/*
 * Draws a sprite as one quad in local space, kept until the sprite changes. The draw item gets
 * bare pointers to the quad and the texture, so this renderer and the texture must outlive its
 * use.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/core.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh_builder.h"

namespace rivod::engine {

RIVOD_COMPONENT(SpriteRenderer, "HostEngine.SpriteRenderer");

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Include<Renderer>().Add("sprite", &SpriteRenderer::m_sprite).Add("color", &SpriteRenderer::m_color);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect rect = IsAlive(m_sprite) ? m_sprite->LocalRect() : Rect();
    return Bounds(rect.Center().XYZ(), rect.Size().XYZ()).Transformed(GetTransform()->LocalToWorld());
}

void SpriteRenderer::Prepare(DrawItem& item, const DrawQueue&) {
    if (!IsAlive(m_sprite)) return;
    // Stores the new id while comparing the old one, so the quad is built once per change of
    // sprite. Colour and transform go into the item each time and need no new quad.
    if (std::exchange(m_quadSprite, m_sprite->InstanceId()) != m_sprite->InstanceId()) {
        const Rect rect = m_sprite->LocalRect();
        MeshBuilder& builder = MeshBuilder::Scratch();
        builder.AddQuad(rect.Center().XYZ(), {rect.width / 2, 0, 0}, {0, rect.height / 2, 0}, m_sprite->Uv());
        builder.CopyTo(m_quad);
    }
    item.mesh = &m_quad;
    item.localToWorld = GetTransform()->LocalToWorld();
    item.mainTexture = m_sprite->GetTexture().get();
    item.tint = m_color;
}

}  // namespace rivod::engine
