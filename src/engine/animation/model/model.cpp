#include "engine/animation/model/model.h"

#include "engine/animation/animation.h"
#include "engine/animation/model/gltf_file.h"
#include "engine/animation/model/gltf_parts.h"
#include "engine/assets/template.h"
#include "engine/render/mesh_renderer.h"

namespace rivod::engine {
namespace {

constexpr int kDeepestNode = 128;

Vector4 VectorOf(const std::vector<double>& numbers, int count, Vector4 absent) {
    if (numbers.empty()) return absent;
    Vector4 vector;
    for (int i = 0; i < count; ++i) vector[i] = static_cast<float>(base::At(numbers, i));
    return vector;
}

void SetPose(Transform& transform, const tinygltf::Node& node) {
    Vector3 position = MirrorVector(VectorOf(node.translation, 3, {})).XYZ();
    const Vector4 turn = MirrorRotation(VectorOf(node.rotation, 4, {0, 0, 0, 1}));
    Quaternion rotation{turn.x, turn.y, turn.z, turn.w};
    Vector3 scale = VectorOf(node.scale, 3, Vector4::One()).XYZ();
    if (!node.matrix.empty()) {
        Matrix4 matrix;
        for (int i = 0; i < 16; ++i) matrix.m[i] = static_cast<float>(base::At(node.matrix, i));
        MirrorMatrix(matrix).Decompose(position, rotation, scale);
    }
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale)) {
        throw base::Error("the pose of node \"{0}\" is not a finite number", node.name);
    }
    transform.SetLocalPose(position, rotation, scale);
}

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
        for (const int root : base::At(m_model.scenes, std::max(m_model.defaultScene, 0)).nodes) {
            AddNode(root, m_template->Root()->GetTransform(), "", 0);
        }
        AddClips();
        ReadMaterials();
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i] && m_model.nodes[i].mesh >= 0) AddRenderer(*m_nodes[i]->Object(), m_model.nodes[i]);
        }
        return std::move(m_assets);
    }

private:
    void AddNode(int index, Handle<Transform> parent, const std::string& parentPath, int depth) {
        const tinygltf::Node& node = base::At(m_model.nodes, index);
        if (m_nodes[index]) throw base::Error("node {0} is in the tree twice", index);
        if (depth > kDeepestNode) throw base::Error("the tree of nodes is too deep");

        // Clips find nodes by path, so each name must lead to its own node.
        std::string name = node.name;
        std::ranges::replace(name, '/', '_');
        while (parent->Find(name) || name == "..") name += base::Format("Node{0}", index);

        const Handle<SceneObject> object = SceneObject::Create(name, parent);
        object->SetLayer(parent->Object()->Layer());
        ApplyExtras(*object, m_file.Extras("nodes", index));
        m_nodes[index] = object->GetTransform();
        m_paths[index] = parentPath + name;
        SetPose(*m_nodes[index], node);
        for (const int child : node.children) AddNode(child, m_nodes[index], m_paths[index] + "/", depth + 1);
    }

    void AddClips() {
        for (int i = 0; i < std::ssize(m_model.animations); ++i) {
            const std::shared_ptr<AnimationClip> clip = ReadGltfClip(m_file, i, m_paths);
            m_template->Root()->GetOrAddComponent<Animation>()->AddClip(clip, clip->Name());
            m_assets.push_back(clip);
        }
    }

    void ReadMaterials() {
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < std::ssize(m_model.textures); ++i) textures.push_back(ReadGltfTexture(m_file, i));
        for (int i = 0; i < std::ssize(m_model.materials); ++i) {
            m_materials.push_back(ReadGltfMaterial(m_file, i, textures, m_context));
            // One that is only referred to belongs to another file.
            if (!m_file.Extras("materials", i).Find("material")) m_assets.push_back(m_materials.back());
        }
    }

    const std::shared_ptr<Mesh>& MeshOf(const tinygltf::Node& node) {
        std::shared_ptr<Mesh>& mesh = m_meshes[{node.mesh, node.skin}];
        if (!mesh) {
            mesh = ReadGltfMesh(m_file, node.mesh, node.skin);
            m_assets.push_back(mesh);
        }
        return mesh;
    }

    std::vector<Handle<Transform>> BonesOf(int skin) const {
        std::vector<Handle<Transform>> bones;
        for (const int joint : base::At(m_model.skins, skin).joints) {
            bones.push_back(base::At(m_nodes, joint));
            if (!bones.back()) throw base::Error("joint node {0} is not in the scene", joint);
        }
        return bones;
    }

    void AddRenderer(SceneObject& object, const tinygltf::Node& node) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const tinygltf::Primitive& primitive : base::At(m_model.meshes, node.mesh).primitives) {
            materials.push_back(primitive.material < 0 ? Material::Default(standard_shader::kLit)
                                                       : base::At(m_materials, primitive.material));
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

RIVOD_ASSET_KIND("Model", {".gltf", ".glb"}, LoadModel);

}  // namespace rivod::engine
