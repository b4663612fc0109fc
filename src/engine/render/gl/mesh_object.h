#pragma once

#include "engine/render/gl/resource.h"
#include "engine/render/mesh.h"

namespace rivod::engine::gl {

/// A mesh's buffers, laid out for the attributes of "vertex_stage.glsl".
class MeshObject : public Resource {
public:
    MeshObject();
    ~MeshObject();

    void Upload(const Mesh& mesh);
    void Draw(const SubMesh& subMesh) const;

private:
    enum Buffer { kVertices, kIndices, kWeights, kBufferCount };

    unsigned m_vertexArray = 0;
    std::array<unsigned, kBufferCount> m_buffers{};
    bool m_uploadedBefore = false;
};

}  // namespace rivod::engine::gl
