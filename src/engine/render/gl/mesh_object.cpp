/*
 * Keeps a mesh in GL buffers, with a vertex array that remembers their layout. The constructor
 * describes the layout once; Upload refills the same buffers, so it stays valid, and Draw needs to
 * bind only the vertex array.
 */
#include "engine/render/gl/mesh_object.h"

#include <GLES3/gl3.h>

namespace rivod::engine::gl {
namespace {

// The values are the attribute locations, so their order must match the vertex stage.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kUv2, kBones, kBoneWeights };

const void* AsPointer(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

template <class Record>
void Describe(Attribute attribute, GLint count, GLenum type, std::size_t offset) {
    // Only colours are normalised: a colour byte of 255 arrives as 1, a bone index of 7 as 7.
    glVertexAttribPointer(attribute, count, type, attribute == kColor, sizeof(Record), AsPointer(offset));
}

template <class Item>
void Fill(GLenum target, GLuint buffer, std::span<const Item> items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, items.size_bytes(), items.data(), usage);
}

}  // namespace

MeshObject::MeshObject() {
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(kBufferCount, m_buffers.data());
    glBindVertexArray(m_vertexArray);

    // Each attribute remembers the buffer bound here when it is described.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[kVertices]);
    Describe<Vertex>(kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    Describe<Vertex>(kNormal, 3, GL_FLOAT, offsetof(Vertex, normal));
    Describe<Vertex>(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    Describe<Vertex>(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    Describe<Vertex>(kUv2, 2, GL_FLOAT, offsetof(Vertex, uv2));
    for (const Attribute attribute : {kPosition, kNormal, kColor, kUv, kUv2}) glEnableVertexAttribArray(attribute);

    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[kWeights]);
    Describe<BoneWeights>(kBones, 4, GL_UNSIGNED_BYTE, offsetof(BoneWeights, bones));
    Describe<BoneWeights>(kBoneWeights, 4, GL_FLOAT, offsetof(BoneWeights, weights));
}

MeshObject::~MeshObject() {
    if (IsLost()) return;
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(kBufferCount, m_buffers.data());
}

void MeshObject::Upload(const Mesh& mesh) {
    // A second upload shows that the mesh changes, so from then on its buffers are marked dynamic.
    const GLenum usage = std::exchange(m_uploadedBefore, true) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const bool skinned = !mesh.Weights().empty();
    // The index buffer binding belongs to the vertex array, so filling the indices with another
    // one bound would change that mesh.
    glBindVertexArray(m_vertexArray);
    Fill(GL_ARRAY_BUFFER, m_buffers[kVertices], mesh.Vertices(), usage);
    Fill(GL_ELEMENT_ARRAY_BUFFER, m_buffers[kIndices], mesh.Indices(), usage);
    if (skinned) Fill(GL_ARRAY_BUFFER, m_buffers[kWeights], mesh.Weights(), usage);
    // Without weights their buffer may be empty or out of date, so it must not be read.
    for (const Attribute attribute : {kBones, kBoneWeights}) {
        (skinned ? glEnableVertexAttribArray : glDisableVertexAttribArray)(attribute);
    }
}

void MeshObject::Draw(const SubMesh& subMesh) const {
    glBindVertexArray(m_vertexArray);
    // The offset is in bytes: first index 6 gives 24.
    glDrawElements(GL_TRIANGLES, subMesh.indexCount, GL_UNSIGNED_INT,
                   AsPointer(subMesh.firstIndex * sizeof(std::uint32_t)));
}

}  // namespace rivod::engine::gl
