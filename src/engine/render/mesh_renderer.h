#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace rivod::engine {

/// Draws a rigid mesh.
class MeshRenderer final : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    Bounds WorldBounds() const override;

private:
    void Prepare(DrawItem& item, const DrawQueue& queue) override;

    std::shared_ptr<Mesh> m_mesh;
};

/// Draws a mesh bent by bones, on the graphics device. The bones alone place it, and its bounds follow them.
/// A mesh without a skin is drawn rigid, and a missing bone stays in its bind pose.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(Fields<SkinnedMeshRenderer>& fields);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    /// In the order of the mesh's bind poses.
    const std::vector<Handle<Transform>>& Bones() const { return m_bones; }
    void SetBones(std::vector<Handle<Transform>> bones) { m_bones = std::move(bones); }

    Bounds WorldBounds() const override;

private:
    void Prepare(DrawItem& item, const DrawQueue& queue) override;
    const Transform* FindBone(std::size_t index) const;

    std::shared_ptr<Mesh> m_mesh;
    std::vector<Handle<Transform>> m_bones;
    std::vector<Matrix4> m_pose;
};

}  // namespace rivod::engine
