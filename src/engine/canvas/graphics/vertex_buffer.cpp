/*
 * Builds a graphic's mesh as one list of vertices and one of indices into it. Quads are counted as
 * they are added, and Append adds the other buffer's count, so that IsAllQuads can compare sizes
 * instead of walking the mesh; a single AddTriangle makes it false until Clear.
 */
#include "engine/canvas/graphics/vertex_buffer.h"

#include "base/error.h"

namespace rivod::engine {

void VertexBuffer::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_quads = 0;
}

const Vertex& VertexBuffer::GetVertex(int index) const {
    return base::At(m_vertices, index);
}

void VertexBuffer::SetVertex(int index, const Vertex& vertex) {
    base::At(m_vertices, index) = vertex;
}

void VertexBuffer::AddTriangle(int a, int b, int c) {
    // All three are checked before the first is stored, so a bad index throws and leaves no
    // partial triangle.
    for (const int index : {a, b, c}) GetVertex(index);
    for (const int index : {a, b, c}) m_indices.push_back(index);
}

void VertexBuffer::AddQuad(std::span<const Vertex, 4> corners) {
    // The indices go first, while the size still equals the first corner's index: after 4 vertices
    // they are 4, 5, 6, 6, 7, 4.
    for (const std::uint32_t corner : kQuadIndices) m_indices.push_back(m_vertices.size() + corner);
    for (const Vertex& corner : corners) m_vertices.push_back(corner);
    ++m_quads;
}

void VertexBuffer::AddRect(const Rect& rect, Color32 color, const Rect& uv) {
    AddQuad(std::array{VertexAt({0, 0}, rect, color, uv), VertexAt({0, 1}, rect, color, uv),
                       VertexAt({1, 1}, rect, color, uv), VertexAt({1, 0}, rect, color, uv)});
}

void VertexBuffer::Append(const VertexBuffer& other) {
    // Shifts the other buffer's indices past the vertices already here, so this too must precede
    // the insertion.
    for (const std::uint32_t index : other.m_indices) m_indices.push_back(m_vertices.size() + index);
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    m_quads += other.m_quads;
}

Vertex VertexAt(Vector2 share, const Rect& rect, Color32 color, const Rect& uv) {
    // A share of (1, 0) gives the lower right corner of both rectangles, and (0.5, 0.5) both
    // centres.
    return {.position = (rect.Min() + Vector2::Scale(share, rect.Size())).XYZ(),
            .color = color,
            .uv = uv.Min() + Vector2::Scale(share, uv.Size())};
}

}  // namespace rivod::engine
