#pragma once

#include "engine/core/finite.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace rivod::engine {

/// Draws a sprite in the object's x-y plane, from both sides.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) {
        if (AcceptsFinite(Name(), "colour", color)) m_color = color;
    }

    Bounds WorldBounds() const override;

private:
    void Prepare(DrawItem& item, const DrawQueue& queue) override;
    std::string_view DefaultShader() const override { return standard_shader::kSprite; }

    std::shared_ptr<Sprite> m_sprite;
    Color m_color{1, 1, 1, 1};
    Mesh m_quad;
    /// The instance id of the sprite that the quad was made for.
    int m_quadSprite = 0;
};

}  // namespace rivod::engine
