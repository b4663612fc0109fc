/*
 * Turns single entries of a parsed glTF file into engine meshes, textures, materials and animation
 * clips. Data comes in through GltfFile's checked reads, and geometry and motion are mirrored out
 * of the file's right-handed space by negating x. A mesh goes through a builder that gathers its
 * primitives into shared vertex and index lists. Textures must be read before materials, which
 * look them up by file index, and clips need the node paths that the caller has worked out from
 * the scene tree.
 */
#include "engine/animation/model/gltf_parts.h"

#include <numeric>

#include "base/safe_point.h"
#include "engine/animation/animated_property.h"
#include "engine/animation/model/gltf_file.h"
#include "engine/render/picture_file.h"

namespace rivod::engine {
namespace {

// Joins the primitives of one mesh under one skin. Call Add for each primitive in file order, then
// Finish once, since Finish moves the weights out. With a skin, m_weights has one entry for each
// of m_vertices.
class MeshBuilder {
public:
    MeshBuilder(const GltfFile& file, int skin) : m_file(file), m_skin(skin) {}

    // Vertices go first: AddTriangles takes the primitive's vertex count from how far m_vertices
    // has grown past `first`, and AddWeights needs the same count.
    void Add(const tinygltf::Primitive& primitive) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw base::Error("only triangles are supported");
        const std::size_t first = m_vertices.size();
        AddVertices(primitive);
        AddTriangles(primitive, first);
        if (m_skin >= 0) AddWeights(primitive, m_vertices.size() - first);
    }

    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetGeometry(m_vertices, m_indices, m_subMeshes);
        // One primitive without normals is enough to have them recalculated for the mesh. This
        // needs the geometry, so it follows SetGeometry.
        if (m_lacksNormals) mesh->RecalculateNormals();
        if (m_skin >= 0) mesh->SetSkin(std::move(m_weights), BindPoses());
        return mesh;
    }

private:
    /// Empty when the primitive lacks it.
    std::vector<Vector4> Attribute(const tinygltf::Primitive& primitive, const std::string& name, int fewest,
                                   int most) const {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? std::vector<Vector4>()
                                                   : m_file.Vectors(found->second, fewest, most);
    }

    void AddVertices(const tinygltf::Primitive& primitive) {
        const auto positions = Attribute(primitive, "POSITION", 3, 3), normals = Attribute(primitive, "NORMAL", 3, 3);
        const auto uvs = Attribute(primitive, "TEXCOORD_0", 2, 2), secondUvs = Attribute(primitive, "TEXCOORD_1", 2, 2);
        const auto colors = Attribute(primitive, "COLOR_0", 3, 4);
        if (positions.empty()) throw base::Error("a primitive has no positions");
        m_lacksNormals |= normals.empty();
        const auto checkCount = [&](const std::vector<Vector4>& values, std::string_view name) {
            // An absent attribute is fine and leaves the vertex's default. A present one may be
            // longer than the positions, whose count drives the loop below, but a shorter one
            // would be read past its end.
            if (!values.empty() && values.size() < positions.size()) {
                throw base::Error("a primitive has {0} of {1} but {2} positions", values.size(), name,
                                  positions.size());
            }
        };
        checkCount(normals, "NORMAL");
        checkCount(colors, "COLOR_0");
        checkCount(uvs, "TEXCOORD_0");
        checkCount(secondUvs, "TEXCOORD_1");

        // glTF measures v from the top of the picture and the engine from the bottom, so v = 0.25
        // becomes 0.75.
        const auto fromBottom = [](Vector4 uv) { return Vector2{uv.x, 1 - uv.y}; };
        for (int i = 0; i < std::ssize(positions); ++i) {
            Vertex vertex{MirrorVector(positions[i]).XYZ()};
            if (!normals.empty()) vertex.normal = MirrorVector(normals[i]).XYZ();
            // A COLOR_0 of three numbers gets alpha 1, the fourth number that Vectors fills in.
            if (!colors.empty()) vertex.color = Color(colors[i]);
            if (!uvs.empty()) vertex.uv = fromBottom(uvs[i]);
            if (!secondUvs.empty()) vertex.uv2 = fromBottom(secondUvs[i]);
            m_vertices.push_back(vertex);
        }
    }

    void AddTriangles(const tinygltf::Primitive& primitive, std::size_t firstVertex) {
        const std::size_t vertexCount = m_vertices.size() - firstVertex;
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = m_file.Indices(primitive.indices);
        } else {
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0);
        }
        // Must come before the swaps, which take indices three at a time and would run past the
        // end on a remainder.
        if (indices.size() % 3 != 0) throw base::Error("a primitive ends within a triangle");
        // The mirror has turned every triangle inside out.
        for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);

        // Start and count, noted while m_indices still ends at the previous primitive. Primitives
        // of 36 and 12 indices give {0, 36} and {36, 12}.
        m_subMeshes.push_back({static_cast<int>(m_indices.size()), static_cast<int>(indices.size())});
        for (const std::uint32_t index : indices) {
            // Checked against this primitive's own vertices, as a larger index could land in
            // another primitive's range. If 24 vertices came before, index 3 is stored as 27.
            if (index >= vertexCount) throw base::Error("vertex index {0} is out of range", index);
            m_indices.push_back(static_cast<std::uint32_t>(firstVertex + index));
        }
    }

    void AddWeights(const tinygltf::Primitive& primitive, std::size_t count) {
        const auto joints = Attribute(primitive, "JOINTS_0", 4, 4), weights = Attribute(primitive, "WEIGHTS_0", 4, 4);
        if (joints.size() != count || weights.size() != count)
            throw base::Error("a skinned primitive lacks joints or weights");
        // A joint is valid only if it is in the skin's list and also below Mesh::kMaxBones,
        // however many joints the skin lists.
        const auto jointCount = static_cast<float>(std::min<std::size_t>(Skin().joints.size(), Mesh::kMaxBones));
        for (std::size_t i = 0; i < count; ++i) {
            // The dot product with ones is the sum of the four weights. Dividing by it makes them
            // add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A sum of zero can't be
            // divided by, so the four joints then get 0.25 each.
            const float total = Vector4::Dot(weights[i], Vector4::One());
            BoneWeights& entry = m_weights.emplace_back();
            for (int k = 0; k < 4; ++k) {
                // Tested before the cast to eight bits, where 256 would wrap to 0 and pass as a
                // real joint. Joints of zero weight are tested too.
                if (joints[i][k] < 0 || joints[i][k] >= jointCount)
                    throw base::Error("joint {0} is out of range", joints[i][k]);
                entry.bones[k] = static_cast<std::uint8_t>(joints[i][k]);
                entry.weights[k] = total > 0 ? Clamp01(weights[i][k] / total) : 0.25f;
            }
        }
    }

    const tinygltf::Skin& Skin() const { return Entry(m_file.Model().skins, m_skin, "a node's skin"); }

    std::vector<Matrix4> BindPoses() const {
        std::vector<Matrix4> poses(Skin().joints.size());
        if (Skin().inverseBindMatrices < 0) return poses;
        // The accessor may hold more matrices than there are joints, but with fewer Entry throws.
        // Each is mirrored to match the vertices, which are already in the engine's space.
        const std::vector<Matrix4> stored = m_file.Matrices(Skin().inverseBindMatrices);
        for (int i = 0; i < std::ssize(poses); ++i)
            poses[i] = MirrorMatrix(Entry(stored, i, "a joint's inverse bind matrix"));
        return poses;
    }

    const GltfFile& m_file;
    int m_skin;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    std::vector<BoneWeights> m_weights;
    bool m_lacksNormals = false;
};

std::string_view StandardShaderFor(const tinygltf::Material& material) {
    const bool blended = material.alphaMode == "BLEND";
    if (material.extensions.contains("KHR_materials_unlit"))
        return blended ? standard_shader::kUnlitTransparent : standard_shader::kUnlit;
    return blended ? standard_shader::kLitTransparent : standard_shader::kLit;
}

/// Without a property when the channel moves something else, such as morph weights.
AnimationTrack ReadTrack(const GltfFile& file, const tinygltf::AnimationSampler& sampler, std::string_view target) {
    AnimationTrack track;
    Vector4 (*convert)(Vector4) = [](Vector4 value) { return value; };
    if (target == "translation") {
        track.property = AnimatedProperty::kPosition;
        convert = &MirrorVector;
    } else if (target == "rotation") {
        track.property = AnimatedProperty::kRotation;
        convert = &MirrorRotation;
    } else if (target == "scale") {
        track.property = AnimatedProperty::kScale;
    } else {
        // Returns before any accessor is read; ReadGltfClip drops a track whose property is empty.
        return track;
    }

    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    if (cubic) track.interpolation = AnimationTrack::Interpolation::Smooth;
    if (sampler.interpolation == "STEP") track.interpolation = AnimationTrack::Interpolation::Step;
    const int width = target == "rotation" ? 4 : 3;
    const std::vector<Vector4> times = file.Vectors(sampler.input, 1, 1),
                               values = file.Vectors(sampler.output, width, width);
    // A cubic sampler stores three values for each time: the tangent going in, the value and the
    // tangent going out. Five keys need fifteen values, and those of key 2 are values[6],
    // values[7] and values[8].
    if (values.size() != times.size() * (cubic ? 3 : 1))
        throw base::Error("a sampler's times and values differ in number");
    for (std::size_t i = 0; i < times.size(); ++i) {
        track.keys.push_back({times[i].x, convert(values[cubic ? 3 * i + 1 : i])});
        // The mirror only flips signs, so the conversion of the values suits their tangents too.
        // Only cubic tracks have any, one pair for each key.
        if (cubic) track.tangents.push_back({convert(values[3 * i]), convert(values[3 * i + 2])});
    }
    return track;
}

}  // namespace

std::shared_ptr<Mesh> ReadGltfMesh(const GltfFile& file, int index, int skin) {
    const tinygltf::Mesh& source = Entry(file.Model().meshes, index, "a node's mesh");
    MeshBuilder builder(file, skin);
    for (const tinygltf::Primitive& primitive : source.primitives) builder.Add(primitive);
    std::shared_ptr<Mesh> mesh = builder.Finish();
    mesh->SetName(source.name);
    return mesh;
}

std::shared_ptr<Texture> ReadGltfTexture(const GltfFile& file, int index) {
    const tinygltf::Texture& source = file.Model().textures[index];
    const tinygltf::Sampler sampler =
        source.sampler < 0 ? tinygltf::Sampler()
                           : Entry(file.Model().samplers, source.sampler, base::Format("textures[{0}].sampler", index));
    const std::string_view image = file.ImageBytes(source.source, base::Format("textures[{0}].source", index));
    // A safe point of a metered load, before the picture is decoded.
    base::SafePoint(PictureFile(image).TextureBytes());
    const std::shared_ptr<Texture2D> texture = Texture2D::Decode(image, true);
    texture->SetName(source.name);
    texture->SetWrap(sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? TextureWrapMode::Clamp
                                                                          : TextureWrapMode::Repeat);
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->SetFilter(FilterMode::Point);
    return texture;
}

std::shared_ptr<Material> ReadGltfMaterial(const GltfFile& file, int index,
                                           const std::vector<std::shared_ptr<Texture>>& textures,
                                           ReadContext& context) {
    std::shared_ptr<Material> material;
    base::Json extras = file.Extras("materials", index);
    // Extras that name a material stand in for the whole entry: the factors, texture and name in
    // the file are ignored.
    if (const base::Json* reference = extras.Find("material")) {
        ReadValue(material, reference->AsString(), context);
        return material;
    }

    const tinygltf::Material& source = file.Model().materials[index];
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    // What the extras set wins over what is derived from the glTF fields: here the shader, and
    // further down _Color over baseColorFactor.
    if (!extras.Find("shader")) extras.Set("shader", StandardShaderFor(source));
    ReadValue(material, extras, context);
    material->SetName(source.name);
    if (!extras.Find("_Color")) {
        Color color;
        const std::string field = base::Format("materials[{0}].pbrMetallicRoughness.baseColorFactor", index);
        // Entry throws if there are fewer than four factors. White, glTF's default, is not set, so
        // the material keeps the color it has.
        for (int i = 0; i < 4; ++i) color[i] = static_cast<float>(Entry(surface.baseColorFactor, i, field));
        if (color != Color::White()) material->SetMainColor(color);
    }
    if (surface.baseColorTexture.index >= 0)
        material->SetMainTexture(
            Entry(textures, surface.baseColorTexture.index,
                  base::Format("materials[{0}].pbrMetallicRoughness.baseColorTexture.index", index)));
    return material;
}

std::shared_ptr<AnimationClip> ReadGltfClip(const GltfFile& file, int index,
                                            const std::vector<std::string>& nodePaths) {
    const tinygltf::Animation& source = file.Model().animations[index];
    std::vector<AnimationTrack> tracks;
    for (const tinygltf::AnimationChannel& channel : source.channels) {
        const std::string place = base::Format("animations[{0}]", index);
        AnimationTrack track = ReadTrack(file, Entry(source.samplers, channel.sampler, place + ".channels[].sampler"),
                                         channel.target_path);
        track.path = Entry(nodePaths, channel.target_node, place + ".channels[].target.node");
        // Dropped are tracks for something other than position, rotation or scale, and those of
        // nodes outside the scene, whose path is empty.
        if (!track.property.empty() && !track.path.empty()) tracks.push_back(std::move(track));
    }

    // The extras are a .clip file, whose tracks are added.
    const std::shared_ptr<AnimationClip> extras = AnimationClip::FromJson(file.Extras("animations", index));
    tracks.insert(tracks.end(), extras->Tracks().begin(), extras->Tracks().end());
    // Wrap mode, events and length come from the extras alone; the glTF animation gives only
    // tracks and a name.
    auto clip = std::make_shared<AnimationClip>(std::move(tracks), extras->Wrap(), extras->Events(), extras->Length());
    clip->SetName(source.name.empty() ? base::Format("Clip{0}", index) : source.name);
    return clip;
}

}  // namespace rivod::engine
