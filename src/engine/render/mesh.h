#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/fields.h"

namespace rivod::engine {

namespace gl {
class MeshObject;
}

struct Vertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
    /// Lightmap coordinates, or whatever a material wants.
    Vector2 uv2;
};

/// The bones that move one vertex. The weights should add up to 1.
struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// A run of indices that one material draws.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
};

enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr auto EnumNames(Primitive) {
    using enum Primitive;
    return Names<Primitive>({{"Cube", Cube},
                             {"Sphere", Sphere},
                             {"Capsule", Capsule},
                             {"Cylinder", Cylinder},
                             {"Plane", Plane},
                             {"Quad", Quad}});
}

/// Triangles, whose front is the side from which they run clockwise. Changes reach the graphics device by themselves.
class Mesh final : public Asset {
public:
    static constexpr int kMaxBones = 256;

    Mesh();
    ~Mesh() override;

    /// Shared and centred. All are 1 across, but the capsule and cylinder are 2 high, and the plane is 10 x 10 and
    /// faces up; the quad faces -z.
    static const std::shared_ptr<Mesh>& Of(Primitive primitive);

    /// Replaces everything, reusing the memory, and drops the skin. Without `subMeshes` there is one, of all indices.
    /// Throws Error, and changes nothing, for an index or a run out of range.
    void SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                     std::span<const SubMesh> subMeshes = {});
    /// Overwrites some vertices in place. Throws Error when they do not fit.
    void UpdateVertices(int first, std::span<const Vertex> vertices);
    /// One entry of `weights` for each vertex; a bind pose leads from the mesh's space into its bone's.
    /// Throws Error, and changes nothing, for a wrong count or a bone out of range.
    void SetSkin(std::vector<BoneWeights> weights, std::vector<Matrix4> bindPoses);
    /// Gives each vertex the mean normal of the triangles that use it.
    void RecalculateNormals();
    void Clear();

    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const SubMesh> SubMeshes() const { return m_subMeshes; }
    std::span<const BoneWeights> Weights() const { return m_weights; }
    std::span<const Matrix4> BindPoses() const { return m_bindPoses; }
    Bounds LocalBounds() const;

    /// The box, in a bone's own space, of the vertices that it moves.
    struct BoneBox {
        int bone;
        Bounds bounds;
    };
    std::span<const BoneBox> BoneBoxes() const { return m_boneBoxes; }

    std::shared_ptr<Asset> Clone() const override;
    /// The up-to-date copy on the graphics device, for the drawing code. Needs an open window.
    gl::MeshObject& OnDevice() const;

private:
    void OnDestroy() override;

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    std::vector<BoneWeights> m_weights;
    std::vector<Matrix4> m_bindPoses;
    std::vector<BoneBox> m_boneBoxes;

    mutable Bounds m_bounds;
    mutable bool m_boundsStale = false;
    mutable std::unique_ptr<gl::MeshObject> m_object;
    mutable bool m_objectStale = true;
};

/// The name of a primitive, or a reference.
template <>
struct FieldKind<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& mesh, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
