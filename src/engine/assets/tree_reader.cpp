#include "engine/assets/tree_reader.h"

#include "base/safe_point.h"
#include "engine/assets/bundle.h"
#include "engine/core/call_deadline.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// Templates that each hold many copies of the next could otherwise fill the memory from a few lines.
constexpr int kMostEntities = 500'000;

/// What an object that the file describes makes, its transform included.
std::size_t ObjectBytes() {
    static const std::size_t bytes =
        HostMemory::kEntityOverhead + sizeof(SceneObject) + ComponentType::Of<Transform>().Cost();
    return bytes;
}

/// By its full name or, when only one class has it, its name without the namespace.
const ComponentType& TypeNamed(std::string_view name) {
    if (const ComponentType* type = ComponentType::Find(name)) return *type;
    static const auto byShortName = [] {
        std::multimap<std::string_view, const ComponentType*> types;
        for (const ComponentType* type : ComponentType::All()) {
            types.emplace(type->Name().substr(type->Name().rfind('.') + 1), type);
        }
        return types;
    }();
    const std::size_t count = byShortName.count(name);
    if (count == 0) throw base::Error("there is no component {0}", name);
    if (count > 1) throw base::Error("several components are called {0}: give the full name", name);
    return *byShortName.find(name)->second;
}

template <class T>
T ValueOf(const base::Json& json) {
    T value{};
    ReadValue(value, json, NoReferences());
    return value;
}

/// Moves the object to a layer, and with it those below that shared its layer.
void ChangeLayer(SceneObject& object, int layer) {
    for (SceneObject* child : object.ChildView()) {
        if (child->Layer() == object.Layer()) ChangeLayer(*child, layer);
    }
    object.SetLayer(layer);
}

SceneObject* Below(SceneObject& object, std::string_view path) {
    const Handle<Transform> found = object.GetTransform()->Find(path);
    return found ? found->Object().Get() : nullptr;
}

}  // namespace

TreeReader::TreeReader(detail::SceneData& scene, ReadContext& assets) : m_scene(scene), m_assets(assets) {}

void TreeReader::AddRoot(const base::Json& json, std::string_view defaultName) {
    m_current = nullptr;
    try {
        AddObject(json, nullptr, defaultName);
    } catch (const base::Error& error) {
        if (!m_current) throw;
        throw base::Error("{0}: {1}", m_current->Path(), error.what());
    }
}

void TreeReader::AddObject(const base::Json& json, SceneObject* parent, std::string_view defaultName) {
    CallDeadline::Check();
    // Each object and each component is a safe point of a metered load.
    base::SafePoint(ObjectBytes());
    if (Entity::LiveCount() - m_entitiesAtStart > kMostEntities) throw base::Error("there are too many objects");
    World& world = World::Get();
    const base::Json* model = json.Find("template");
    SceneObject& object = model ? world.Clone(RootOfTemplate(model->AsString()), parent, m_scene)
                                : world.NewObject(std::string(defaultName), parent, m_scene);
    if (!parent) m_roots.emplace_back(&object);
    if (model && !parent && !defaultName.empty()) object.SetName(std::string(defaultName));
    if (parent && object.Layer() == Layers::kDefault) ChangeLayer(object, parent->Layer());
    Apply(json, object);
}

void TreeReader::Apply(const base::Json& json, SceneObject& object) {
    // In whatever order the file has them: errors need the name, children the layer, and rectangles the pose.
    static constexpr std::array<std::string_view, 13> kKeys{"template",   "name",      "id",       "active", "layer",
                                                            "tag",        "position",  "rotation", "scale",  "rect",
                                                            "components", "overrides", "children"};
    for (const std::string_view key : kKeys) {
        m_current = &object;
        if (const base::Json* value = json.Find(key)) ApplyKey(key, *value, object);
    }
    m_current = &object;
    for (const auto& [key, value] : json.AsObject()) {
        if (std::ranges::find(kKeys, key) == kKeys.end()) throw base::Error("there is no key {0}", key);
    }
}

void TreeReader::ApplyKey(std::string_view key, const base::Json& value, SceneObject& object) {
    Transform& transform = *object.GetTransform();
    if (key == "name") {
        object.SetName(value.AsString());
    } else if (key == "id") {
        m_ids[value.AsString()] = &object;
    } else if (key == "active") {
        object.SetActive(value.AsBool());
    } else if (key == "layer") {
        ChangeLayer(object, ReadLayer(value));
    } else if (key == "tag") {
        object.SetTag(value.AsString());
    } else if (key == "position") {
        transform.SetLocalPosition(ValueOf<Vector3>(value));
    } else if (key == "rotation") {
        transform.SetLocalRotation(ValueOf<Quaternion>(value));
    } else if (key == "scale") {
        transform.SetLocalScale(value.IsNumber() ? Vector3::One() * value.AsFloat() : ValueOf<Vector3>(value));
    } else if (key == "rect") {
        m_unread.push_back({object.AddComponent(TypeNamed("HostEngine.RectTransform")), &value});
    } else if (key == "components") {
        ApplyComponents(value, object);
    } else if (key == "overrides") {
        for (const auto& [path, changes] : value.AsObject()) {
            m_current = &object;
            SceneObject* target = Below(object, path);
            if (!target) throw base::Error("there is no {0} to override", path);
            Apply(changes, *target);
        }
    } else if (key == "children") {
        for (const base::Json& child : value.AsArray()) {
            m_current = &object;
            AddObject(child, &object, "");
        }
    }
}

void TreeReader::ApplyComponents(const base::Json& list, SceneObject& object) {
    // What a template brought along may be changed once each; any further entry of that type is a new component.
    std::vector<Component*> inherited(object.ComponentView().begin(), object.ComponentView().end());
    for (const base::Json& json : list.AsArray()) {
        const ComponentType& type = TypeNamed(json.At("type").AsString());
        base::SafePoint(type.Cost());
        const base::Json* add = json.Find("add");
        const auto own = std::ranges::find(inherited, &type, [](const Component* one) { return &one->Type(); });
        Handle<Component> component;
        if (own == inherited.end() || (add && add->AsBool())) {
            component = object.AddComponent(type);
        } else {
            component = *own;
            inherited.erase(own);
        }
        if (const base::Json* enabled = json.Find("enabled")) component->SetEnabled(enabled->AsBool());
        if (const base::Json* id = json.Find("id"); id && id->IsString()) m_ids[id->AsString()] = component;
        m_unread.push_back({component, &json});
    }
}

void TreeReader::Finish() {
    for (const auto& [component, json] : m_unread) {
        m_current = component->Object();
        // A numeric "id" is no label for references, but a field of that name.
        const base::Json* id = json->Find("id");
        try {
            component->Type().Fields().Read(dynamic_cast<void*>(component.Get()), *json, *this,
                                            {"type", "enabled", "add", id && id->IsString() ? "id" : "type"});
        } catch (const base::Error& error) {
            throw base::Error("{0}: {1}: {2}", m_current->Path(), component->Type().Name(), error.what());
        }
    }
    for (const Handle<SceneObject> root : m_roots) World::Get().AfterRead(*root);
}

SceneObject& TreeReader::RootOfTemplate(std::string_view reference) {
    return *RootOf(m_templates.emplace_back(FindAsset(reference, &IsKind<Template>)));
}

SceneObject* TreeReader::FindObject(std::string_view path) {
    if (path.find(':') != path.npos) return &RootOfTemplate(path);
    if (!path.starts_with('/')) return Below(*m_current, path);
    const std::string_view top = path.substr(1, path.find('/', 1) - 1);
    for (const Handle<SceneObject> root : m_roots) {
        if (root->Name() == top) return Below(*root, path.substr(std::min(top.size() + 2, path.size())));
    }
    return nullptr;
}

Entity* TreeReader::FindEntity(std::string_view reference, bool (*accepts)(const Entity&)) {
    const std::size_t mark = reference.find('#');
    const std::string_view path = reference.substr(0, mark);
    const ComponentType* type = mark == reference.npos ? nullptr : &TypeNamed(reference.substr(mark + 1));

    Entity* target = nullptr;
    if (!path.starts_with('@')) {
        target = FindObject(path);
    } else if (const auto labelled = m_ids.find(path.substr(1)); labelled != m_ids.end()) {
        target = labelled->second.Get();
    }
    if (!target) throw base::Error("\"{0}\" leads to nothing", reference);
    if (!type && accepts(*target)) return target;
    if (const auto* object = dynamic_cast<SceneObject*>(target)) {
        for (Component* component : object->ComponentView()) {
            if (accepts(*component) && (!type || type->Matches(*component))) return component;
        }
    }
    throw base::Error("\"{0}\" leads to no component of the right kind", reference);
}

std::shared_ptr<Asset> TreeReader::FindAsset(std::string_view reference, bool (*accepts)(const Asset&)) {
    return m_assets.FindAsset(reference, accepts);
}

void ReadScene(const Scene& scene, std::string_view text, ReadContext& assets) {
    const base::Json json = base::Json::Parse(text);
    for (const auto& [key, value] : json.AsObject()) {
        if (key != "objects") throw base::Error("there is no key {0}", key);
    }
    TreeReader reader(World::DataOf(scene), assets);
    for (const base::Json& object : json.At("objects").AsArray()) reader.AddRoot(object, "");
    reader.Finish();
    const auto used = std::make_shared<std::vector<std::shared_ptr<Asset>>>(reader.UsedTemplates());
    for (const Handle<SceneObject> root : reader.Roots()) World::SetSource(*root, used);
}

}  // namespace rivod::engine
