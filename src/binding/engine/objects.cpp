/*
 * Binds the object model to scripts: assets, scene objects, components, transforms and layers. A
 * script object arrives as an EngineObject, which holds either an asset or an entity, and the
 * entity is a scene object or a component. The helpers branch on that, testing for the asset
 * first, and NodeOf reduces either kind of entity to its scene object. Scene objects and
 * components therefore share one set of search functions, which BindSearches adds to both classes.
 */
#include "binding/binding.h"
#include "engine/core/core.h"
#include "script/held_routine.h"

namespace rivod::binding {

using namespace engine;

namespace {

using script::EngineObject;
using script::Type;
using script::Variant;

// Callers pass the object through Living first. The last line relies on that: what is neither an
// asset nor a scene object is taken to be a component and is not tested again.
std::string NameOf(const EngineObject& object) {
    if (object.asset) return object.asset->Name();
    if (const auto node = object.entity.As<SceneObject>()) return node->Name();
    return object.entity.As<Component>()->Name();
}

// A component leads to the scene object it sits on, and a scene object is returned as it is. For
// an object whose entity is neither, such as an asset, the handle comes back empty.
Handle<SceneObject> NodeOf(const EngineObject& object) {
    const auto component = object.entity.As<Component>();
    return component ? component->Object() : object.entity.As<SceneObject>();
}

// Turns a missing object into a null reference error at the point of use. It returns the same
// reference it was given, so the check can be wrapped around an expression, as in
// Living(object).asset.
const EngineObject& Living(const EngineObject& object) {
    if (!object) base::ThrowNullReference();
    return object;
}

// The copy has the same kind as the original: an asset yields an asset, a component yields the
// component on the new copy, and a scene object yields a scene object. For an asset, parent and
// keepWorldPose have no effect. Living runs before anything is read from the original.
EngineObject Clone(EngineObject original, Handle<Transform> parent, bool keepWorldPose) {
    if (Living(original).asset) return {{}, original.asset->Clone()};
    if (const auto component = original.entity.As<Component>()) {
        return {InstantiateComponent(component, parent, keepWorldPose)};
    }
    // Assets and components have returned by now, so NodeOf simply gives the scene object itself.
    return {Instantiate(NodeOf(original), parent, keepWorldPose)};
}

// Takes a scene object handle and not an EngineObject, since a pose makes no sense for an asset.
// It shares the script name Instantiate with Clone: a call with only the original fits Clone,
// whose other parameters have defaults, while this one needs position and rotation too.
EngineObject CloneAt(Handle<SceneObject> original, Vector3 position, Quaternion rotation, Handle<Transform> parent) {
    return {Instantiate(original, position, rotation, parent)};
}

// Keeps booleans and numbers as they are, makes nil a JSON null and turns the rest into text. The
// tests ask whether a value is present, so false is sent as false and does not fall through to the
// text case. For example, 2.5 stays a number, while a table arrives as its ToString text.
base::Json MessageArgument(const Variant& value) {
    if (const auto flag = value.AsBoolean()) return *flag;
    if (const auto number = value.AsNumber()) return *number;
    return value.IsNil() ? base::Json() : base::Json(value.ToString());
}

// The searches serve scene objects and components alike. A name that no class has finds nothing.
Handle<Component> GetComponent(EngineObject self, const Type& type) {
    // The node is dereferenced before the type is looked at, here and in the two searches below,
    // so an unknown type does not hide a self that has no node.
    const SceneObject& node = *NodeOf(self);
    return type ? node.GetComponent(type.Component()) : nullptr;
}

Handle<Component> GetComponentInChildren(EngineObject self, const Type& type, bool includeInactive) {
    const SceneObject& node = *NodeOf(self);
    return type ? node.GetComponentInChildren(type.Component(), includeInactive) : nullptr;
}

Handle<Component> GetComponentInParent(EngineObject self, const Type& type, bool includeInactive) {
    const SceneObject& node = *NodeOf(self);
    return type ? node.GetComponentInParent(type.Component(), includeInactive) : nullptr;
}

std::vector<Handle<Component>> GetComponents(EngineObject self, const ComponentType& type) {
    // The list searches take a ComponentType where the single ones take a Type, so the class is
    // already resolved when the body runs and no test for an unknown type is needed.
    return NodeOf(self)->GetComponents(type);
}

std::vector<Handle<Component>> GetComponentsInChildren(EngineObject self, const ComponentType& type,
                                                       bool includeInactive) {
    return NodeOf(self)->GetComponentsInChildren(type, includeInactive);
}

// The argument may be left out, in which case the registered default is nullptr. The result is
// whatever the scene object's own SendMessage reports.
bool SendMessage(EngineObject self, std::string_view method, const Variant& argument) {
    return NodeOf(self)->SendMessage(method, MessageArgument(argument));
}

// Opens a library under the name of a class, so the functions join the members registered there;
// both callers do this right after building the class. A search added here appears on scene
// objects and components at once.
void BindSearches(ScriptState& state, std::string_view name) {
    Library(state, name)
        .Function<GetComponent>("GetComponent")
        .Function<GetComponentInChildren>("GetComponentInChildren", {false})
        .Function<GetComponentInParent>("GetComponentInParent", {false})
        .Function<GetComponents>("GetComponents")
        .Function<GetComponentsInChildren>("GetComponentsInChildren", {false})
        .Function<SendMessage>("SendMessage", {nullptr});
}

}  // namespace

RIVOD_BINDING(HostEngine_ObjectWrap) {
    // Destroy applies its delay to entities only, and an asset is destroyed at once whatever delay
    // is passed. For assets, Destroy and DestroyImmediate thus do the same. IsNull must not go
    // through Living, because its purpose is to answer for an object that is gone, where Living
    // would throw.
    Class<EngineObject>(state, "HostEngine.Object")
        .Function("Destroy",
                  [](EngineObject object, float delay) {
                      object.asset ? object.asset->Destroy() : Destroy(object.entity, delay);
                  },
                  {0})
        .Function("DestroyImmediate",
                  [](EngineObject object) { object.asset ? object.asset->Destroy() : DestroyImmediate(object.entity); })
        .Function<Clone>("Instantiate", {nullptr, false})
        .Function<CloneAt>("Instantiate", {nullptr})
        .Function("KeepAcrossLoads", [](EngineObject object) { KeepAcrossLoads(NodeOf(Living(object))); })
        .Function("IsNull", [](EngineObject object) { return !object; })
        .Function(
            "GetInstanceID",
            [](EngineObject object) { return object.asset ? object.asset->InstanceId() : object.entity->InstanceId(); })
        .Property(
            "name", [](EngineObject object) { return NameOf(Living(object)); },
            [](EngineObject object, std::string_view name) {
                // The parameter is only a view, so the name is copied into a string before it is
                // handed on.
                const std::string kept(KeptName(name));
                // Living guards both branches because the condition is evaluated first. Setting
                // the name of a component renames the scene object it belongs to.
                Living(object).asset ? object.asset->SetName(kept) : NodeOf(object)->SetName(kept);
            });
}

RIVOD_BINDING(HostEngine_SceneObjectWrap) {
    // New without arguments creates a root object called "New Object". The sceneObject property
    // returns the object itself, so a script can read it without knowing whether it holds a scene
    // object or a component. Names and tags both pass through KeptName before the engine stores
    // them.
    Class<SceneObject>(state, "HostEngine.SceneObject")
        .PassedWhenDestroyed()
        .Function("New",
                  [](std::string_view name, Handle<Transform> parent) {
                      return SceneObject::Create(std::string(KeptName(name)), parent);
                  },
                  {"New Object", nullptr})
        .Function<&SceneObject::Find>("Find")
        .Function<&SceneObject::FindWithTag>("FindWithTag")
        .Function<&SceneObject::FindAllWithTag>("FindAllWithTag")
        .Function<&SceneObject::SetActive>("SetActive")
        .Function<&SceneObject::SetLayerRecursively>("SetLayerRecursively")
        .Function("AddComponent", [](SceneObject& self, const ComponentType& type) { return self.AddComponent(type); })
        .Property<&SceneObject::GetTransform>("transform")
        .Property("sceneObject", [](SceneObject& self) { return &self; })
        .Property<&SceneObject::ActiveSelf>("activeSelf")
        .Property<&SceneObject::ActiveInHierarchy>("activeInHierarchy")
        .Property<&SceneObject::Layer, &SceneObject::SetLayer>("layer")
        .Property(
            "tag", [](SceneObject& self) { return self.Tag(); },
            [](SceneObject& self, std::string_view tag) { self.SetTag(std::string(KeptName(tag, "tag"))); })
        .Property<&SceneObject::Path>("path")
        .Property<&SceneObject::GetScene>("scene");
    BindSearches(state, "HostEngine.SceneObject");
}

RIVOD_BINDING(HostEngine_ComponentWrap) {
    // StartRoutine leaves its component parameter unnamed: it gives the call the form of a method,
    // and the work is done by the HeldRoutine alone.
    Class<Component>(state, "HostEngine.Component")
        .Function("StartRoutine", [](Component&, script::HeldRoutine& routine) { return routine.Start(); })
        .Function<&Component::StopRoutine>("StopRoutine")
        .Function<&Component::StopAllRoutines>("StopAllRoutines")
        .Property<&Component::Object>("sceneObject")
        .Property<&Component::GetTransform>("transform")
        .Property<&Component::IsEnabled, &Component::SetEnabled>("enabled")
        .Property<&Component::IsActiveAndEnabled>("isActiveAndEnabled");
    // Called on a component, these search from its scene object, so GetComponent can find a
    // neighbor on the same object.
    BindSearches(state, "HostEngine.Component");
}

RIVOD_BINDING(HostEngine_TransformWrap) {
    using Space = Transform::Space;
    Enum<Space>(state, "HostEngine.Space").Values({"World", "Self"});
    // Default arguments are not part of a function pointer, so defaults that scripts rely on are
    // repeated in braces. For the same reason the parent setter is a lambda: it calls SetParent
    // with one argument and leaves the second to the C++ default. Rotate takes either a vector of
    // angles or an axis with an angle, and LookAt takes a point or another transform, whose
    // current position is read once.
    Class<Transform, Component>(state, "HostEngine.Transform")
        .Function<&Transform::SetParent>("SetParent", {true})
        .Function<&Transform::IsChildOf>("IsChildOf")
        .Function<&Transform::Child>("GetChild")
        .Function<&Transform::Find>("Find")
        .Function<&Transform::FindDescendant>("FindDescendant")
        .Function<&Transform::SiblingIndex>("GetSiblingIndex")
        .Function<&Transform::SetSiblingIndex>("SetSiblingIndex")
        .Function<&Transform::SetAsFirstSibling>("SetAsFirstSibling")
        .Function<&Transform::SetAsLastSibling>("SetAsLastSibling")
        .Function<&Transform::Translate>("Translate", {Space::Self})
        .Function<Overload<Vector3, Space>(&Transform::Rotate)>("Rotate", {Space::Self})
        .Function<Overload<Vector3, float, Space>(&Transform::Rotate)>("Rotate", {Space::Self})
        .Function<&Transform::RotateAround>("RotateAround")
        .Function<&Transform::LookAt>("LookAt", {Vector3::Up()})
        .Function("LookAt", [](Transform& self, Transform& target) { self.LookAt(target.Position()); })
        .Function<&Transform::TransformPoint>("TransformPoint")
        .Function<&Transform::TransformDirection>("TransformDirection")
        .Function<&Transform::InverseTransformPoint>("InverseTransformPoint")
        .Function<&Transform::InverseTransformDirection>("InverseTransformDirection")
        .Property(
            "parent", [](Transform& self) { return self.Parent(); },
            [](Transform& self, Handle<Transform> parent) { self.SetParent(parent); })
        .Property<&Transform::Root>("root")
        .Property<&Transform::ChildCount>("childCount")
        .Property<&Transform::Position, &Transform::SetPosition>("position")
        .Property<&Transform::Rotation, &Transform::SetRotation>("rotation")
        .Property<&Transform::EulerAngles, &Transform::SetEulerAngles>("eulerAngles")
        .Property<&Transform::LocalPosition, &Transform::SetLocalPosition>("localPosition")
        .Property<&Transform::LocalRotation, &Transform::SetLocalRotation>("localRotation")
        .Property<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>("localEulerAngles")
        .Property<&Transform::LocalScale, &Transform::SetLocalScale>("localScale")
        .Property<&Transform::LossyScale>("lossyScale")
        .Property<&Transform::Forward, &Transform::SetForward>("forward")
        .Property<&Transform::Right>("right")
        .Property<&Transform::Up>("up")
        .Property<&Transform::HasChanged, &Transform::SetHasChanged>("hasChanged");
}

RIVOD_BINDING(HostEngine_LayerMaskWrap) {
    Library(state, "HostEngine.LayerMask")
        .Function<&Layers::FromName>("NameToLayer")
        .Function<&Layers::NameOf>("LayerToName")
        .Function("GetMask", [](std::span<const Variant> names) {
            // Starts from a default mask and merges in one layer per name, so the order of names
            // does not matter and a repeated name changes nothing. Without names the loop is
            // skipped and the default mask is returned.
            LayerMask mask;
            for (const Variant& name : names) mask = mask | LayerMask::Of(Layers::FromName(name.ToString()));
            return mask;
        });
}

}  // namespace rivod::binding
