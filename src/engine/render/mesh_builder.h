#pragma once

#include <array>
#include <vector>

#include "engine/render/mesh.h"

namespace rivod::engine {

/// Collects quads for a mesh.
class MeshBuilder {
public:
    /// Emptied, with the memory of earlier uses: for meshes that are rebuilt in every frame, one at a time.
    static MeshBuilder& Scratch();

    /// The corners run clockwise from the lower left.
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// `right` and `up` reach from the centre to the edges.
    void AddQuad(Vector3 center, Vector3 right, Vector3 up, Rect uv = {0, 0, 1, 1}, Color32 color = Color32::White());
    void CopyTo(Mesh& mesh) const { mesh.SetGeometry(m_vertices, m_indices); }

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace rivod::engine
