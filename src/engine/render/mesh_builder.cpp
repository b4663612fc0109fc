/*
 * Gathers quads as four vertices and two triangles each. Scratch hands out one shared builder, so
 * its content must be copied to a mesh before the next call empties it.
 */
#include "engine/render/mesh_builder.h"

#include "engine/core/runtime.h"

namespace rivod::engine {

MeshBuilder& MeshBuilder::Scratch() {
    MeshBuilder& builder = Service<MeshBuilder>();
    builder.m_vertices.clear();
    builder.m_indices.clear();
    return builder;
}

void MeshBuilder::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    // Both triangles share the diagonal: with four vertices already there, the indices are 4, 5, 6
    // and 4, 6, 7.
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshBuilder::AddQuad(Vector3 center, Vector3 right, Vector3 up, Rect uv, Color32 color) {
    const Vector3 normal = Vector3::Cross(up, right).Normalized();
    const auto corner = [&](Vector3 position, Vector2 at) { return Vertex{position, normal, color, at, at}; };
    AddQuad({corner(center - right - up, uv.Min()), corner(center - right + up, {uv.XMin(), uv.YMax()}),
             corner(center + right + up, uv.Max()), corner(center + right - up, {uv.XMax(), uv.YMin()})});
}

}  // namespace rivod::engine
