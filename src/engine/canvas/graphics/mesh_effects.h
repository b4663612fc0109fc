#pragma once

#include <span>

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/graphics/vertex_buffer.h"

namespace rivod::engine {

/// Changes the mesh of the graphic on its object after that has built it. Effects run in the order of the components.
class MeshEffect : public CanvasComponent {
public:
    virtual void ModifyMesh(VertexBuffer& mesh) = 0;

protected:
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    void SetGraphicDirty() const;
};

/// A copy of the graphic behind it.
class Shadow : public MeshEffect {
public:
    static void Describe(Fields<Shadow>& fields);

    Color EffectColor() const { return m_color; }
    Vector2 EffectDistance() const { return m_distance; }
    /// Whether the copy fades with the vertices that it is made of.
    bool UsesGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetEffectColor(Color color);
    void SetEffectDistance(Vector2 distance);
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexBuffer& mesh) override;

protected:
    void PutCopiesBehind(VertexBuffer& mesh, std::span<const Vector2> offsets);

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, -1};
    bool m_useGraphicAlpha = true;
    bool m_refusalLogged = false;
    VertexBuffer m_original;
};

/// Four shadows, one towards each corner.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexBuffer& mesh) override;
};

}  // namespace rivod::engine
