#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace rivod::engine {

/// The mesh of a graphic while it is being built, in the graphic's own space. An index out of range throws Error.
class VertexBuffer {
public:
    static constexpr std::uint32_t kQuadIndices[] = {0, 1, 2, 2, 3, 0};

    /// Keeps the memory.
    void Clear();

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const Vertex& GetVertex(int index) const;
    void SetVertex(int index, const Vertex& vertex);
    std::span<Vertex> Vertices() { return m_vertices; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    /// Three for each triangle.
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    /// Whether it was made by AddQuad and AddRect alone.
    bool IsAllQuads() const { return m_vertices.size() == 4 * m_quads && m_indices.size() == 6 * m_quads; }

    void AddVertex(const Vertex& vertex) { m_vertices.push_back(vertex); }
    /// Of vertices that were added before.
    void AddTriangle(int a, int b, int c);
    /// Four corners in their order round the quad.
    void AddQuad(std::span<const Vertex, 4> corners);
    /// Lower left, upper left, upper right, lower right.
    void AddRect(const Rect& rect, Color32 color, const Rect& uv = {0, 0, 1, 1});
    void Append(const VertexBuffer& other);

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::size_t m_quads = 0;
};

/// The vertex that lies at the same share of a rectangle and of its texture coordinates; (0, 0) is the lower left.
Vertex VertexAt(Vector2 share, const Rect& rect, Color32 color, const Rect& uv);

}  // namespace rivod::engine
