#pragma once

#include "engine/canvas/graphics/mesh_effects.h"

namespace rivod {

/// Over the whole graphic, or over each quad.
enum class GradientMode { Global, Local };
constexpr auto EnumNames(GradientMode) {
    return engine::Names<GradientMode>({{"Global", GradientMode::Global}, {"Local", GradientMode::Local}});
}

/// From the top, the left, the top left corner and the top right one.
enum class GradientDir { Vertical, Horizontal, DiagonalLeftToRight, DiagonalRightToLeft };
constexpr auto EnumNames(GradientDir) {
    using enum GradientDir;
    return engine::Names<GradientDir>({{"Vertical", Vertical},
                                       {"Horizontal", Horizontal},
                                       {"DiagonalLeftToRight", DiagonalLeftToRight},
                                       {"DiagonalRightToLeft", DiagonalRightToLeft}});
}

/// Tints a graphic from one colour to another.
class Gradient : public engine::MeshEffect {
public:
    static void Describe(engine::Fields<Gradient>& fields);

    GradientMode Mode() const { return m_mode; }
    GradientDir Direction() const { return m_direction; }
    /// Unless it is on, what differs from the graphic's own colour, such as a text's colour tags, is left alone.
    bool OverwritesAllColor() const { return m_overwriteAllColor; }
    engine::Color Vertex1() const { return m_vertex1; }
    engine::Color Vertex2() const { return m_vertex2; }
    void SetMode(GradientMode mode) { Change(m_mode, mode); }
    void SetDirection(GradientDir direction) { Change(m_direction, direction); }
    void SetOverwriteAllColor(bool overwrite) { Change(m_overwriteAllColor, overwrite); }
    void SetVertex1(engine::Color color) { Change(m_vertex1, color); }
    void SetVertex2(engine::Color color) { Change(m_vertex2, color); }

    void ModifyMesh(engine::VertexBuffer& mesh) override { Tint(mesh.Vertices()); }
    void ModifyMesh(engine::Mesh& mesh);

private:
    template <class Value>
    void Change(Value& field, Value value) {
        field = value;
        SetGraphicDirty();
    }

    void Tint(std::span<engine::Vertex> vertices) const;
    /// How far a point lies along the gradient, given as shares of a box from its lower left corner.
    float Progress(engine::Vector2 share) const;

    GradientMode m_mode = GradientMode::Global;
    GradientDir m_direction = GradientDir::Vertical;
    bool m_overwriteAllColor = false;
    engine::Color m_vertex1 = engine::Color::White();
    engine::Color m_vertex2 = engine::Color::Black();
};

}  // namespace rivod
