/*
 * Gives the drawing code the mesh, placement and world bounds of rigid and skinned renderers. A
 * skinned mesh takes its place from its bones, and the renderer's own transform steps in where a
 * skin or a bone is missing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/core.h"
#include "engine/render/draw_queue.h"

namespace rivod::engine {
namespace {

Bounds RigidBounds(const std::shared_ptr<Mesh>& mesh, const Transform& transform) {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(transform.LocalToWorld());
}

}  // namespace

RIVOD_COMPONENT(MeshRenderer, "HostEngine.MeshRenderer");
RIVOD_COMPONENT(SkinnedMeshRenderer, "HostEngine.SkinnedMeshRenderer");

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Include<Renderer>().Add("mesh", &MeshRenderer::m_mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return RigidBounds(m_mesh, *GetTransform());
}

void MeshRenderer::Prepare(DrawItem& item, const DrawQueue&) {
    item.mesh = m_mesh.get();
    item.localToWorld = GetTransform()->LocalToWorld();
}

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
    fields.Include<Renderer>().Add("mesh", &SkinnedMeshRenderer::m_mesh).Add("bones", &SkinnedMeshRenderer::m_bones);
}

const Transform* SkinnedMeshRenderer::FindBone(std::size_t index) const {
    // There may be fewer bones than bind poses; callers treat an index past the end like an empty
    // handle.
    return index < m_bones.size() ? m_bones[index].Get() : nullptr;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!m_mesh || m_mesh->BoneBoxes().empty()) return RigidBounds(m_mesh, *GetTransform());
    Vector3 min = Vector3::One() * kInfinity;
    Vector3 max = -min;
    for (const Mesh::BoneBox& box : m_mesh->BoneBoxes()) {
        const Transform* bone = FindBone(box.bone);
        // Without its bone, this box's vertices are drawn rigid, so the whole mesh's bounds stand
        // in for it.
        const Bounds placed =
            bone ? box.bounds.Transformed(bone->LocalToWorld()) : RigidBounds(m_mesh, *GetTransform());
        min = Vector3::Min(min, placed.Min());
        max = Vector3::Max(max, placed.Max());
    }
    return Bounds::MinMax(min, max);
}

void SkinnedMeshRenderer::Prepare(DrawItem& item, const DrawQueue&) {
    if (!m_mesh) return;
    item.mesh = m_mesh.get();
    item.localToWorld = GetTransform()->LocalToWorld();
    const std::span<const Matrix4> bindPoses = m_mesh->BindPoses();
    m_pose.resize(bindPoses.size());
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        const Transform* bone = FindBone(i);
        // Leads from the mesh through the bone's space into the world. If the bind pose shifts x
        // by -2 and the bone now stands at x = 5, a vertex at 3 becomes 1 and then 6.
        m_pose[i] = bone ? bone->LocalToWorld() * bindPoses[i] : item.localToWorld;
    }
    item.bones = m_pose;
}

}  // namespace rivod::engine
