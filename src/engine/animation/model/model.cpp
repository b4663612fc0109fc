/*
 * Builds a template object tree from a glTF file and, at bake time, packs the files beside a .gltf
 * into it so that loading needs no other. Baking goes through EmbedFilesBeside, which rewrites
 * URIs as base64 data. Loading goes through a one-use builder: it walks the scene's nodes first,
 * then makes clips, which need the node paths, then materials, then renderers, which need the
 * materials and the finished tree. These steps share node tables that are indexed by the file's
 * node numbers.
 */
#include "engine/animation/model/model.h"

#include <filesystem>

#include "base/json_bound.h"
#include "base/safe_point.h"
#include "base/strings.h"
#include "engine/animation/animation.h"
#include "engine/animation/model/gltf_file.h"
#include "engine/animation/model/gltf_parts.h"
#include "engine/assets/template.h"
#include "engine/render/mesh_renderer.h"

namespace rivod::engine {
namespace {

// A root is at depth 0, so 129 levels pass. The limit bounds the recursion in AddNode.
constexpr int kDeepestNode = 128;

constexpr std::string_view kDataPrefix = "data:";

// Takes three bytes as 24 bits and writes four digits of six bits each. At the end, `taken` bytes
// fill taken + 1 digits and the rest is padding: "Ma" gives "TWE=".
std::string Base64(std::string_view bytes) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Through uint8_t, as a plain char may be signed, and a byte above 127 would then set all
        // the higher bits of the group.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t k = 0; k < 4; ++k) text += k <= taken ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

/// A URI's path as a file name: "%20" is a blank.
std::string DecodeUri(std::string_view uri) {
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        const auto digit = [&](std::size_t at) {
            return at < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[at]));
        };
        // A percent sign without two hex digits after it is kept as it stands, so "100%" stays
        // whole and std::stoi never meets text that it can't read.
        if (uri[i] == '%' && digit(i + 1) && digit(i + 2)) {
            path += static_cast<char>(std::stoi(std::string(uri.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}

/// The MIME type that the parser wants in a data URI of this list's entry.
std::string MimeTypeOf(std::string_view list, const base::Json& entry, std::string_view path) {
    if (list == "buffers") return "application/octet-stream";
    // The entry's own type wins. The file ending decides only without one, and anything but a JPEG
    // ending counts as PNG.
    if (const base::Json* type = entry.Find("mimeType"); type && type->IsString()) return type->AsString();
    const std::string lower = base::ToLower(path);
    return lower.ends_with(".jpg") || lower.ends_with(".jpeg") ? "image/jpeg" : "image/png";
}

}  // namespace

std::string EmbedFilesBeside(std::string_view bytes, std::string_view path,
                             const std::function<const std::string*(std::string_view)>& findFile) {
    if (bytes.starts_with("glTF")) return std::string(bytes);
    base::Json json = base::Json::Parse(bytes);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    bool changed = false;
    for (const std::string_view list : {"buffers", "images"}) {
        base::Json* entries = json.IsObject() ? json.Find(list) : nullptr;
        if (!entries || !entries->IsArray()) continue;
        for (base::Json& entry : entries->AsArray()) {
            const base::Json* uri = entry.IsObject() ? entry.Find("uri") : nullptr;
            // Skips entries without a URI, such as an image in a buffer view, and those whose data
            // is already in the URI.
            if (!uri || !uri->IsString() || uri->AsString().starts_with(kDataPrefix)) continue;
            const std::string name = DecodeUri(uri->AsString());
            // Relative to the model's folder: for "models/a.gltf", "../tex/b.png" becomes
            // "tex/b.png", while "../../b.png" becomes "../b.png", which leaves the bundle and is
            // refused.
            const std::string inBundle = (folder / name).lexically_normal().generic_string();
            const std::string* file =
                std::filesystem::path(name).is_absolute() || inBundle.starts_with("..") || !findFile
                    ? nullptr
                    : findFile(inBundle);
            if (!file) {
                throw base::Error("its {0} \"{1}\" is missing: it must lie in the same bundle folder, as {2}",
                                  list == "buffers" ? "buffer" : "image", uri->AsString(), inBundle);
            }
            entry.Set("uri", base::Format("data:{0};base64,{1}", MimeTypeOf(list, entry, name), Base64(*file)));
            changed = true;
        }
    }
    return changed ? json.Dump() : std::string(bytes);
}

namespace {

// An empty list means that the file leaves the field out. A list that is too short makes Entry
// throw, and numbers past `count` are ignored.
Vector4 VectorOf(const std::vector<double>& numbers, int count, Vector4 absent, std::string_view field) {
    if (numbers.empty()) return absent;
    Vector4 vector;
    for (int i = 0; i < count; ++i) vector[i] = static_cast<float>(Entry(numbers, i, field));
    return vector;
}

void SetPose(Transform& transform, const tinygltf::Node& node) {
    Vector3 position = MirrorVector(VectorOf(node.translation, 3, {}, "a node's translation")).XYZ();
    const Vector4 turn = MirrorRotation(VectorOf(node.rotation, 4, {0, 0, 0, 1}, "a node's rotation"));
    Quaternion rotation{turn.x, turn.y, turn.z, turn.w};
    // Not mirrored, as negating x on both sides of a scale cancels out.
    Vector3 scale = VectorOf(node.scale, 3, Vector4::One(), "a node's scale").XYZ();
    // A matrix takes the place of all three parts. It is mirrored as a whole before it is taken
    // apart, so the parts that come out need no mirroring of their own.
    if (!node.matrix.empty()) {
        Matrix4 matrix;
        for (int i = 0; i < 16; ++i) matrix.m[i] = static_cast<float>(Entry(node.matrix, i, "a node's matrix"));
        MirrorMatrix(matrix).Decompose(position, rotation, scale);
    }
    // Tested last, so that it covers both forms, the narrowing to float and whatever Decompose
    // makes of an odd matrix.
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale)) {
        throw base::Error("the pose of node \"{0}\" is not a finite number", node.name);
    }
    transform.SetLocalPose(position, rotation, scale);
}

// Keys that are absent leave the object as it is, so a node without "layer" keeps the one that
// AddNode took from its parent.
void ApplyExtras(SceneObject& object, const base::Json& extras) {
    if (const base::Json* active = extras.Find("active")) object.SetActive(active->AsBool());
    if (const base::Json* tag = extras.Find("tag")) object.SetTag(tag->AsString());
    if (const base::Json* name = extras.Find("layer")) {
        const int layer = Layers::FromName(name->AsString());
        if (layer < 0) throw base::Error("unknown layer \"{0}\"", name->AsString());
        object.SetLayer(layer);
    }
}

class ModelBuilder {
public:
    explicit ModelBuilder(const AssetSource& source)
        : m_file(source.bytes),
          m_model(m_file.Model()),
          m_context(source.context),
          m_template(Template::Create(std::string(source.name))),
          m_nodes(m_model.nodes.size()),
          m_paths(m_model.nodes.size()) {}

    std::vector<std::shared_ptr<Asset>> Build() {
        m_assets.push_back(m_template);
        // A defaultScene of -1 means that the file names none, so scene 0 is used; a file without
        // scenes throws.
        for (const int root : Entry(m_model.scenes, std::max(m_model.defaultScene, 0), "scene").nodes) {
            AddNode(root, m_template->Root()->GetTransform(), "", 0);
        }
        AddClips();
        ReadMaterials();
        // Nodes outside the scene have an empty handle and get no renderer. The tree must be whole
        // by now, as a skin's joints may be any of its nodes.
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i] && m_model.nodes[i].mesh >= 0) AddRenderer(*m_nodes[i]->Object(), m_model.nodes[i]);
        }
        return std::move(m_assets);
    }

private:
    void AddNode(int index, Handle<Transform> parent, const std::string& parentPath, int depth) {
        const tinygltf::Node& node = Entry(m_model.nodes, index, "a scene's or a node's child");
        // m_nodes[index] is filled before the children are visited, so this also stops a node that
        // is its own ancestor.
        if (m_nodes[index]) throw base::Error("node {0} is in the tree twice", index);
        if (depth > kDeepestNode) throw base::Error("the tree of nodes is too deep");
        // Each node, clip, texture, material and mesh that the model makes is a safe point of a metered load.
        base::SafePoint();

        // Clips find nodes by path, so each name must lead to its own node.
        std::string name = node.name;
        // A slash would split the name into two steps of a path. A second "Arm" under one parent
        // becomes "ArmNode7" if its index is 7.
        std::ranges::replace(name, '/', '_');
        while (parent->Find(name) || name == "..") name += base::Format("Node{0}", index);

        const Handle<SceneObject> object = SceneObject::Create(name, parent);
        object->SetLayer(parent->Object()->Layer());
        ApplyExtras(*object, m_file.Extras("nodes", index));
        m_nodes[index] = object->GetTransform();
        // `parentPath` is empty or ends in a slash, so "Spine" under "Hips" gets "Hips/Spine". The
        // template's root is not part of the path.
        m_paths[index] = parentPath + name;
        SetPose(*m_nodes[index], node);
        for (const int child : node.children) AddNode(child, m_nodes[index], m_paths[index] + "/", depth + 1);
    }

    void AddClips() {
        for (int i = 0; i < std::ssize(m_model.animations); ++i) {
            base::SafePoint();
            const std::shared_ptr<AnimationClip> clip = ReadGltfClip(m_file, i, m_paths);
            m_template->Root()->GetOrAddComponent<Animation>()->AddClip(clip, clip->Name());
            m_assets.push_back(clip);
        }
    }

    void ReadMaterials() {
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < std::ssize(m_model.textures); ++i) textures.push_back(ReadGltfTexture(m_file, i));
        for (int i = 0; i < std::ssize(m_model.materials); ++i) {
            base::SafePoint(sizeof(Material));
            // Pushed even for a mere reference, so that m_materials stays in step with the file's
            // material indices.
            m_materials.push_back(ReadGltfMaterial(m_file, i, textures, m_context));
            // One that is only referred to belongs to another file.
            if (!m_file.Extras("materials", i).Find("material")) m_assets.push_back(m_materials.back());
        }
    }

    const std::shared_ptr<Mesh>& MeshOf(const tinygltf::Node& node) {
        // Keyed by skin as well, since weights and bind poses are stored in the mesh: one glTF
        // mesh under two skins gives two meshes.
        std::shared_ptr<Mesh>& mesh = m_meshes[{node.mesh, node.skin}];
        if (!mesh) {
            base::SafePoint();
            mesh = ReadGltfMesh(m_file, node.mesh, node.skin);
            m_assets.push_back(mesh);
        }
        return mesh;
    }

    // In the order of the skin's joints, which the mesh's bone weights and bind poses count by:
    // with joints [4, 9], bone 1 is node 9.
    std::vector<Handle<Transform>> BonesOf(int skin) const {
        std::vector<Handle<Transform>> bones;
        for (const int joint : Entry(m_model.skins, skin, "a node's skin").joints) {
            bones.push_back(Entry(m_nodes, joint, base::Format("skins[{0}].joints", skin)));
            if (!bones.back()) throw base::Error("joint node {0} is not in the scene", joint);
        }
        return bones;
    }

    void AddRenderer(SceneObject& object, const tinygltf::Node& node) {
        std::vector<std::shared_ptr<Material>> materials;
        const std::string field = base::Format("meshes[{0}].primitives[].material", node.mesh);
        // The node's index is worked out from its address, so `node` must be an element of
        // m_model.nodes and not a copy.
        const std::string meshField = base::Format("nodes[{0}].mesh", &node - m_model.nodes.data());
        for (const tinygltf::Primitive& primitive : Entry(m_model.meshes, node.mesh, meshField).primitives) {
            // One material for each primitive, in the order in which ReadGltfMesh makes the
            // sub-meshes.
            materials.push_back(primitive.material < 0 ? Material::Default(standard_shader::kLit)
                                                       : Entry(m_materials, primitive.material, field));
        }
        if (node.skin >= 0) {
            const Handle<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
            renderer->SetMesh(MeshOf(node));
            renderer->SetBones(BonesOf(node.skin));
        } else {
            object.AddComponent<MeshRenderer>()->SetMesh(MeshOf(node));
        }
        object.GetComponent<Renderer>()->SetSharedMaterials(std::move(materials));
    }

    // Declared before m_model, which refers into it: members are initialized in this order.
    GltfFile m_file;
    const tinygltf::Model& m_model;
    ReadContext& m_context;
    std::shared_ptr<Template> m_template;
    // Both by node index.
    std::vector<Handle<Transform>> m_nodes;
    std::vector<std::string> m_paths;
    std::vector<std::shared_ptr<Material>> m_materials;
    /// By mesh and skin.
    std::map<std::pair<int, int>, std::shared_ptr<Mesh>> m_meshes;
    std::vector<std::shared_ptr<Asset>> m_assets;
};

}  // namespace

std::vector<std::shared_ptr<Asset>> LoadModel(const AssetSource& source) {
    return ModelBuilder(source).Build();
}

std::string BakeModel(const BakeSource& source) {
    return EmbedFilesBeside(source.bytes, source.path, source.findFile);
}

/// The text that the loader reads, and the tree that it parses of it: the rest is metered as it is made.
std::size_t DeclaredByModel(const std::string& bytes) {
    return bytes.size() + base::JsonParseBound(bytes);
}

RIVOD_ASSET_KIND("Model", {".gltf", ".glb"}, LoadModel, BakeModel, DeclaredByModel);

}  // namespace rivod::engine
