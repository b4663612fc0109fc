/*
 * Recolours the vertices of a finished mesh. Both ModifyMesh overloads end in Tint, which cuts the
 * vertices into runs, measures a box around each and turns a vertex's place in its box into a
 * share from 0 to 1 between the two colours.
 */
#include "widgets/text/gradient.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/core/scene_object.h"

namespace rivod {

using engine::Vector2;
using engine::Vertex;

namespace {

// Needs at least one vertex; Tint ensures that by stopping when none remain.
engine::Rect BoxAround(std::span<const Vertex> vertices) {
    Vector2 min = vertices.front().position.XY();
    Vector2 max = min;
    for (const Vertex& vertex : vertices) {
        min = Vector2::Min(min, vertex.position.XY());
        max = Vector2::Max(max, vertex.position.XY());
    }
    return engine::Rect::MinMax(min, max);
}

}  // namespace

RIVOD_COMPONENT(Gradient, "Gradient");

void Gradient::Describe(engine::Fields<Gradient>& fields) {
    fields.Add("gradientMode", &Gradient::m_mode)
        .Add("gradientDir", &Gradient::m_direction)
        .Add("overwriteAllColor", &Gradient::m_overwriteAllColor)
        .Add("vertex1", &Gradient::m_vertex1)
        .Add("vertex2", &Gradient::m_vertex2);
}

void Gradient::ModifyMesh(engine::Mesh& mesh) {
    std::vector vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    Tint(vertices);
    mesh.UpdateVertices(0, vertices);
}

void Gradient::Tint(std::span<Vertex> vertices) const {
    const engine::Handle<engine::Graphic> graphic = GetComponent<engine::Graphic>();
    const engine::Color32 own = graphic ? graphic->GetColor() : engine::Color::White();
    // Four vertices make a quad, so Local restarts the gradient for each one, while Global takes
    // everything as a single run.
    const std::size_t runLength = m_mode == GradientMode::Local ? 4 : vertices.size();
    while (!vertices.empty()) {
        const std::span<Vertex> run = vertices.first(std::min(runLength, vertices.size()));
        vertices = vertices.subspan(run.size());
        const engine::Rect box = BoxAround(run);
        for (Vertex& vertex : run) {
            // A skipped vertex has still counted towards the box, so the gradient runs on across
            // it.
            if (!m_overwriteAllColor && vertex.color != own) continue;
            const Vector2 share(engine::InverseLerp(box.XMin(), box.XMax(), vertex.position.x),
                                engine::InverseLerp(box.YMin(), box.YMax(), vertex.position.y));
            // Multiplying by the graphic's own colour keeps its tint and alpha in the result.
            vertex.color = engine::Color::Lerp(m_vertex1, m_vertex2, Progress(share)) * own;
        }
    }
}

float Gradient::Progress(Vector2 share) const {
    switch (m_direction) {
        case GradientDir::Horizontal: return share.x;
        // The top left corner, share (0, 1), gives 0 and the bottom right, (1, 0), gives 1; the
        // other two corners give 0.5.
        case GradientDir::DiagonalLeftToRight: return (share.x + 1 - share.y) / 2;
        case GradientDir::DiagonalRightToLeft: return 1 - (share.x + share.y) / 2;
        default: return 1 - share.y;
    }
}

}  // namespace rivod
