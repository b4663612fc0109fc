/*
 * Holds a mesh's geometry and skin in main memory and derives its bounds, bone boxes and device
 * copy from them. Changes only set stale flags; LocalBounds and OnDevice do the work when they are
 * next asked, while SetSkin works out the bone boxes at once. SetGeometry has to come before
 * SetSkin, because it drops the old skin and the weights are checked against its vertices.
 */
#include "engine/render/mesh.h"

#include "engine/assets/bundle.h"
#include "engine/render/gl/mesh_object.h"

namespace rivod::engine {
namespace {

/// The box round the points added so far.
struct Extent {
    void Add(Vector3 point) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    bool IsEmpty() const { return min.x > max.x; }
    Bounds ToBounds() const { return IsEmpty() ? Bounds() : Bounds::MinMax(min, max); }

    // Starts inside out, so the first point sets both ends, and `min` exceeds `max` only while
    // there is no point.
    Vector3 min = Vector3::One() * kInfinity;
    Vector3 max = Vector3::One() * -kInfinity;
};

}  // namespace

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                       std::span<const SubMesh> subMeshes) {
    const std::size_t vertexCount = vertices.size();
    for (const std::uint32_t index : indices) {
        if (index >= vertexCount) throw base::Error("a mesh of {0} vertices has no vertex {1}", vertexCount, index);
    }
    for (const SubMesh& run : subMeshes) {
        // Subtracting avoids the overflow that adding two large ints could cause. With 6 indices,
        // a run of 6 from index 3 fails, as 6 > 6 - 3.
        if (run.firstIndex < 0 || run.indexCount < 0 || run.indexCount > std::ssize(indices) - run.firstIndex) {
            throw base::Error("a sub-mesh lies outside the mesh's {0} indices", indices.size());
        }
    }
    // Everything has been checked by now, so a throw leaves the old mesh whole. The spans must not
    // point into this mesh, whose vectors are emptied here before the copy.
    Clear();
    m_vertices.assign(vertices.begin(), vertices.end());
    m_indices.assign(indices.begin(), indices.end());
    m_subMeshes.assign(subMeshes.begin(), subMeshes.end());
    if (subMeshes.empty()) m_subMeshes.push_back({0, static_cast<int>(indices.size())});
}

void Mesh::UpdateVertices(int first, std::span<const Vertex> vertices) {
    if (first < 0 || std::ssize(vertices) > std::ssize(m_vertices) - first) {
        throw base::Error("the vertices do not fit the mesh");
    }
    std::ranges::copy(vertices, m_vertices.begin() + first);
    m_boundsStale = m_objectStale = true;
}

void Mesh::SetSkin(std::vector<BoneWeights> weights, std::vector<Matrix4> bindPoses) {
    if (weights.size() != m_vertices.size()) throw base::Error("a skin needs weights for each vertex");
    if (bindPoses.size() > kMaxBones) throw base::Error("a skin has at most {0} bones", kMaxBones);

    std::vector<Extent> extents(bindPoses.size());
    for (std::size_t vertex = 0; vertex < weights.size(); ++vertex) {
        BoneWeights& entry = weights[vertex];
        for (std::size_t i = 0; i < entry.bones.size(); ++i) {
            // The shader reads all four, so an idle one must name a bone that is there.
            if (entry.weights[i] == 0) entry.bones[i] = 0;
            const Matrix4& bindPose = base::At(bindPoses, entry.bones[i]);
            // Stored in the bone's space, so that the box can later be placed by the bone's
            // transform alone.
            if (entry.weights[i] != 0) extents[entry.bones[i]].Add(bindPose.MultiplyPoint(m_vertices[vertex].position));
        }
    }

    m_boneBoxes.clear();
    for (int bone = 0; bone < std::ssize(extents); ++bone) {
        // A bone that moves no vertex gets no box, so the list may be shorter than the bind poses
        // and each box names its bone.
        if (!extents[bone].IsEmpty()) m_boneBoxes.push_back({bone, extents[bone].ToBounds()});
    }
    m_weights = std::move(weights);
    m_bindPoses = std::move(bindPoses);
    m_objectStale = true;
}

void Mesh::RecalculateNormals() {
    for (Vertex& vertex : m_vertices) vertex.normal = {};
    for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        Vertex& a = m_vertices[m_indices[i]];
        Vertex& b = m_vertices[m_indices[i + 1]];
        Vertex& c = m_vertices[m_indices[i + 2]];
        // With unit edges a triangle counts by the sine of its angle at `a`, not by its area. The
        // corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), towards the side from which they run
        // clockwise.
        const Vector3 normal =
            Vector3::Cross((b.position - a.position).Normalized(), (c.position - a.position).Normalized());
        for (Vertex* corner : {&a, &b, &c}) corner->normal += normal;
    }
    for (Vertex& vertex : m_vertices) vertex.normal = vertex.normal.Normalized();
    // The positions have not moved, so the bounds stay valid.
    m_objectStale = true;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_subMeshes.clear();
    m_weights.clear();
    m_bindPoses.clear();
    m_boneBoxes.clear();
    m_boundsStale = m_objectStale = true;
}

Bounds Mesh::LocalBounds() const {
    if (std::exchange(m_boundsStale, false)) {
        Extent extent;
        for (const Vertex& vertex : m_vertices) extent.Add(vertex.position);
        m_bounds = extent.ToBounds();
    }
    return m_bounds;
}

std::shared_ptr<Asset> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>();
    copy->SetName(Name());
    copy->SetGeometry(m_vertices, m_indices, m_subMeshes);
    // After SetGeometry, which would clear it; this also rebuilds the bone boxes.
    if (!m_weights.empty()) copy->SetSkin(m_weights, m_bindPoses);
    return copy;
}

gl::MeshObject& Mesh::OnDevice() const {
    if (!gl::IsUsable(m_object)) {
        m_object = std::make_unique<gl::MeshObject>();
        // A new device object is empty, so it needs an upload even if the mesh has not changed.
        m_objectStale = true;
    }
    if (std::exchange(m_objectStale, false)) m_object->Upload(*this);
    return *m_object;
}

void Mesh::OnDestroy() {
    // Clear keeps the vectors' capacity, so the largest are then asked to give it back.
    Clear();
    m_vertices.shrink_to_fit();
    m_indices.shrink_to_fit();
    m_weights.shrink_to_fit();
    m_object.reset();
}

void FieldKind<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& mesh, const base::Json& json, ReadContext& context) {
    mesh = nullptr;
    if (json.IsNull()) return;
    for (const auto& [name, primitive] : EnumNames(Primitive())) {
        if (name == json.AsString()) mesh = Mesh::Of(primitive);
    }
    // Reached only if no primitive matched, so "Cube" means the shared cube even if an asset goes
    // by that name.
    if (!mesh) mesh = std::static_pointer_cast<Mesh>(context.FindAsset(json.AsString(), &IsKind<Mesh>));
}

}  // namespace rivod::engine
