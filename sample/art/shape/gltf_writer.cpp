/*
 * Turns a Model into a binary glTF file. The GltfWriter constructor builds the whole document in
 * memory: first nodes with their meshes, then the skin, then the clips, and Write only saves it.
 * Nodes keep the order they have in the model, so a model index is also a glTF node index, which
 * the parent links, joints and animation targets depend on. The model's x axis is mirrored on the
 * way, which also affects winding and rotations. Numeric data goes through AddAccessor into one
 * shared buffer.
 */
#include <tiny_gltf.h>

#include <glm/common.hpp>
#include <set>
#include <stdexcept>

#include "shape/model.h"

namespace rivod::art {

namespace {

// Clips are sampled at this rate at least: 0.5 seconds gives 10 steps and 11 keys.
constexpr float kKeysPerSecond = 20;

/// glTF is right-handed: the client negates x as it loads.
Vec3 Flipped(Vec3 v) {
    return {-v.x, v.y, v.z};
}

tinygltf::Value Extras(const std::string& key, const std::string& value) {
    return tinygltf::Value(tinygltf::Value::Object{{key, tinygltf::Value(value)}});
}

/// A mesh's vertices, each written once.
struct VertexArrays {
    // Corners that agree in position, normal, texture point, colour and joint share one vertex,
    // and each call adds one index. Faces that meet at a hard edge differ in their normals, so
    // they keep separate vertices and stay flat shaded.
    void Add(const Corner& corner, Vec3 normal, std::uint8_t joint) {
        const Vec3 position = Flipped(corner.position);
        const std::array color{ToByte(corner.color.r), ToByte(corner.color.g), ToByte(corner.color.b),
                               ToByte(corner.color.a)};
        // Rounded to hundredths for the comparison only, so that tiny float differences between
        // faces in one plane don't split vertices. The stored normal is the unrounded one of the
        // first corner.
        const Vec3 roughNormal = glm::round(normal * 100.f);
        const Key key{
            {position.x, position.y, position.z, roughNormal.x, roughNormal.y, roughNormal.z, corner.uv.x, corner.uv.y},
            color,
            joint};
        // The size before the new vertex is pushed is the index it is about to get. A repeated
        // corner finds the older index and adds nothing else, which keeps the five vertex arrays
        // equally long.
        const auto [entry, isNew] = known.try_emplace(key, positions.size());
        indices.push_back(entry->second);
        if (!isNew) return;
        positions.push_back(position);
        normals.push_back(Flipped(normal));
        uvs.push_back(corner.uv);
        colors.push_back(color);
        // The other three joint slots are zero, and AddMesh gives them zero weight.
        joints.push_back({joint});
    }

    using Bytes = std::array<std::uint8_t, 4>;
    using Key = std::tuple<std::array<float, 8>, Bytes, std::uint8_t>;

    std::map<Key, std::uint32_t> known;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Bytes> colors;
    std::vector<Bytes> joints;
    std::vector<std::uint32_t> indices;
};

class GltfWriter {
public:
    // The order matters. AddNode collects the joints that AddSkin lists, and each clip has to be
    // searched for moved properties before the first one is written. The model needs at least one
    // node and must outlive the writer, which keeps a reference to it.
    explicit GltfWriter(const Model& model) : m_model(model) {
        m_file.asset.version = "2.0";
        m_file.buffers.resize(1);
        m_file.scenes.resize(1);
        m_file.defaultScene = 0;
        for (const Node& node : model.nodes) AddNode(node);
        if (model.nodes.front().skinned) AddSkin();
        for (const Clip& clip : model.clips) NoteMovedProperties(clip);
        for (const Clip& clip : model.clips) AddClip(clip);
    }

    void Write(const std::filesystem::path& file) {
        // The flags embed images and buffers, turn off pretty printing and choose the binary form,
        // so the result is a single file.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToFile(&m_file, file, true, true, false, true)) {
            throw std::runtime_error("can't write " + file.string());
        }
    }

private:
    // Appends the raw bytes of the items to the buffer and returns the accessor's index. Type and
    // component type have to describe Item exactly, since nothing checks them against it. No
    // padding is added: the item types used here are multiples of 4 bytes, which keeps the offsets
    // aligned as glTF requires.
    template <class Item>
    int AddAccessor(const std::vector<Item>& items, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        std::vector<unsigned char>& data = m_file.buffers.front().data;
        tinygltf::BufferView& view = m_file.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = items.size() * sizeof(Item);
        const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = m_file.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(m_file.bufferViews.size()) - 1;
        accessor.count = items.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return static_cast<int>(m_file.accessors.size()) - 1;
    }

    // glTF demands the bounds on a position accessor. The list must not be empty, and AddNode sees
    // to that by skipping nodes without triangles.
    int AddPositions(const std::vector<Vec3>& positions) {
        Vec3 min = positions.front(), max = min;
        for (const Vec3 position : positions) {
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        const int index = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        m_file.accessors[index].minValues = {min.x, min.y, min.z};
        m_file.accessors[index].maxValues = {max.x, max.y, max.z};
        return index;
    }

    // With normalized set, a reader takes byte 255 as 1.0 and 0 as 0.0.
    int AddFractions(const std::vector<VertexArrays::Bytes>& items) {
        const int index = AddAccessor(items, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
        m_file.accessors[index].normalized = true;
        return index;
    }

    // Positions in the model are absolute, while glTF wants them relative to the parent. A child
    // at height 1.5 under a parent at 1 gets 0.5.
    Vec3 RestOffset(const Node& node) const {
        return node.parent.empty() ? node.position
                                   : node.position - m_model.nodes[m_model.IndexOf(node.parent)].position;
    }

    void AddNode(const Node& node) {
        // The parent is looked up among the nodes already written, so parents must come before
        // their children in the model.
        const int index = static_cast<int>(m_file.nodes.size());
        (node.parent.empty() ? m_file.scenes.front().nodes : m_file.nodes[m_model.IndexOf(node.parent)].children)
            .push_back(index);
        tinygltf::Node& written = m_file.nodes.emplace_back();
        const Vec3 offset = Flipped(RestOffset(node));
        written.name = node.name;
        written.translation = {offset.x, offset.y, offset.z};
        if (!node.mesh.triangles.empty()) written.mesh = AddMesh(node);
    }

    /// A bone's number among the joints. Its parents are listed with it.
    std::uint8_t JointOf(int bone) {
        // The parent is listed before the bone itself, so ancestors get lower numbers. A bone that
        // is already listed keeps its number. Numbers are stored in a byte, which allows 256
        // joints.
        const std::string& parent = m_model.nodes[bone].parent;
        if (!parent.empty()) JointOf(m_model.IndexOf(parent));
        if (std::ranges::count(m_joints, bone) == 0) m_joints.push_back(bone);
        return static_cast<std::uint8_t>(std::ranges::find(m_joints, bone) - m_joints.begin());
    }

    int AddMesh(const Node& node) {
        VertexArrays arrays;
        // The mesh is given in model space. Taking off the node's position here makes up for the
        // translation that AddNode writes.
        const Mesh local = node.mesh.At(-node.position);
        for (const Triangle& triangle : local.triangles) {
            // Without a skin the joint stays 0, so bone numbers can't keep equal corners apart.
            const std::uint8_t joint = node.skinned ? JointOf(triangle.bone) : 0;
            // The mirror image winds the other way.
            for (const int corner : {0, 2, 1}) arrays.Add(triangle.corners[corner], triangle.Normal(), joint);
        }

        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = AddMaterial(node.shader);
        primitive.indices = AddAccessor(arrays.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        primitive.attributes["POSITION"] = AddPositions(arrays.positions);
        primitive.attributes["NORMAL"] = AddAccessor(arrays.normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddFractions(arrays.colors);
        // Texture points are left out when each of them is (0, 0), as in a mesh that is only
        // coloured.
        if (std::ranges::count(arrays.uvs, Vec2{}) < std::ssize(arrays.uvs)) {
            primitive.attributes["TEXCOORD_0"] = AddAccessor(arrays.uvs, TINYGLTF_TYPE_VEC2);
        }
        if (node.skinned) {
            primitive.attributes["JOINTS_0"] =
                AddAccessor(arrays.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            // The first weight is full and the rest are zero, so a vertex follows exactly one
            // bone.
            primitive.attributes["WEIGHTS_0"] = AddFractions({arrays.joints.size(), VertexArrays::Bytes{255}});
        }

        tinygltf::Mesh& mesh = m_file.meshes.emplace_back();
        mesh.name = node.name;
        mesh.primitives = {primitive};
        return static_cast<int>(m_file.meshes.size()) - 1;
    }

    // Each mesh gets its own material. The number in the name is taken after adding, so it starts
    // at 1. The shader's name travels in the extras, because glTF has no field for it.
    int AddMaterial(const std::string& shader) {
        tinygltf::Material& material = m_file.materials.emplace_back();
        material.name = "MAT_" + m_model.name + "_" + std::to_string(m_file.materials.size());
        // glTF assumes 1, fully metallic, when this isn't set.
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.extras = Extras("shader", shader);
        return static_cast<int>(m_file.materials.size()) - 1;
    }

    // Bones rest without rotation or scale, so undoing a rest pose is just a move back by the
    // bone's position. Matrices are written column by column, with the move in the last four
    // numbers. A bone at (1, 2, 0) is mirrored to (-1, 2, 0) and gets (1, -2, 0).
    void AddSkin() {
        std::vector<std::array<float, 16>> inverseBinds;
        for (const int bone : m_joints) {
            const Vec3 back = -Flipped(m_model.nodes[bone].position);
            inverseBinds.push_back({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, back.x, back.y, back.z, 1});
        }
        tinygltf::Skin& skin = m_file.skins.emplace_back();
        skin.joints = m_joints;
        skin.inverseBindMatrices = AddAccessor(inverseBinds, TINYGLTF_TYPE_MAT4);
        m_file.nodes.front().skin = 0;
    }

    // Takes poses at even steps from 0 to 1 with both ends included. A clip of 0.33 seconds gives
    // 6.6, rounded up to 7 steps and 8 poses. The clip has to be longer than zero, since the share
    // is divided by the step count.
    static std::vector<Pose> Sample(const Clip& clip) {
        const int steps = static_cast<int>(std::ceil(clip.seconds * kKeysPerSecond));
        std::vector<Pose> poses;
        for (int i = 0; i <= steps; ++i) poses.push_back(clip.poseAt(static_cast<float>(i) / steps));
        return poses;
    }

    /// Every clip writes all that any of them moves, so that none inherits a pose from the one before.
    void NoteMovedProperties(const Clip& clip) {
        // A default pose stands for rest. One sample that differs from it is enough to mark the
        // property for that node.
        const NodePose rest;
        for (const Pose& pose : Sample(clip)) {
            for (const auto& [node, moved] : pose) {
                if (moved.offset != rest.offset) m_moved.emplace(node, "translation");
                if (moved.angles != rest.angles) m_moved.emplace(node, "rotation");
                if (moved.scale != rest.scale) m_moved.emplace(node, "scale");
            }
        }
    }

    int AddKeys(std::vector<Pose>& poses, const Node& node, const std::string& property) {
        std::vector<std::array<float, 4>> rotations;
        std::vector<Vec3> vectors;
        for (Pose& pose : poses) {
            // A node missing from a pose is added to it at rest, which is why the poses are not
            // const here.
            const NodePose& moved = pose[node.name];
            const glm::quat turn = Rotation(moved.angles);
            // Mirroring x keeps the turn about x and reverses those about y and z: 90 degrees
            // about y becomes -90.
            rotations.push_back({turn.x, -turn.y, -turn.z, turn.w});
            // An animated translation replaces the node's own, so the rest offset has to be
            // included. Scale has no direction and is not mirrored.
            vectors.push_back(property == "scale" ? moved.scale : Flipped(RestOffset(node) + moved.offset));
        }
        return property == "rotation" ? AddAccessor(rotations, TINYGLTF_TYPE_VEC4)
                                      : AddAccessor(vectors, TINYGLTF_TYPE_VEC3);
    }

    void AddClip(const Clip& clip) {
        std::vector<Pose> poses = Sample(clip);
        std::vector<float> times;
        // Spreads the keys over the true length, so the last one falls exactly on clip.seconds
        // even when the step count was rounded up.
        for (std::size_t i = 0; i < poses.size(); ++i) times.push_back(clip.seconds * i / (poses.size() - 1));
        const int input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
        m_file.accessors[input].minValues = {times.front()};
        m_file.accessors[input].maxValues = {times.back()};

        tinygltf::Animation& animation = m_file.animations.emplace_back();
        animation.name = clip.name;
        animation.extras = Extras("wrap", clip.wrap);
        for (const auto& [nodeName, property] : m_moved) {
            tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
            // Read before the sampler is added, so the count is the index the new sampler gets.
            channel.sampler = static_cast<int>(animation.samplers.size());
            channel.target_node = m_model.IndexOf(nodeName);
            channel.target_path = property;
            tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
            sampler.input = input;
            sampler.output = AddKeys(poses, m_model.nodes[channel.target_node], property);
        }
    }

    const Model& m_model;
    tinygltf::Model m_file;
    std::vector<int> m_joints;
    /// Node names and their properties.
    std::set<std::pair<std::string, std::string>> m_moved;
};

}  // namespace

void Model::WriteGlb(const std::filesystem::path& file) const {
    GltfWriter(*this).Write(file);
}

}  // namespace rivod::art
