/*
 * Maps property names to functions that read and write one value of a component as a Vector4. Find
 * walks kEntries for the first entry of that name whose component type is on the object, and
 * returns the component with the entry's two functions and the shader property to call them with.
 * Pack and Unpacked convert between a component's own types and the four numbers, so one signature
 * serves every entry.
 */
#include "engine/animation/animated_property.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite_renderer.h"

namespace rivod::engine {
namespace {

constexpr std::string_view kMaterialPrefix = "material.";

// A lone number travels in x, where Unpacked looks for it.
Vector4 Pack(float value) {
    return {value, 0, 0, 0};
}
Vector4 Pack(Vector2 value) {
    return value.XYZ().XYZW();
}
Vector4 Pack(Vector3 value) {
    return value.XYZW();
}
Vector4 Pack(Quaternion value) {
    return {value.x, value.y, value.z, value.w};
}
Vector4 Pack(Color value) {
    return value.ToVector();
}

/// Turns into whatever the setter takes.
struct Unpacked {
    // Each conversion mirrors a Pack overload, so what an entry's get returns can go straight back
    // to its set.
    operator float() const { return value.x; }
    operator Vector2() const { return value.XY(); }
    operator Vector3() const { return value.XYZ(); }
    operator Quaternion() const { return {value.x, value.y, value.z, value.w}; }
    operator Color() const { return Color(value); }

    Vector4 value;
};

// The type is held as a function, so it is asked for during a lookup and not while the constant
// table is built.
struct Entry {
    std::string_view name;
    const ComponentType& (*type)();
    Vector4 (*get)(Component&, PropertyId);
    void (*set)(Component&, PropertyId, Vector4);
};

// The accessors are template arguments, so the lambdas capture nothing and can become plain
// function pointers. The casts rely on Find having matched the component to T.
template <class T, auto Get, auto Set>
constexpr Entry Accessors(std::string_view name) {
    return {name, &ComponentType::Of<T>,
            [](Component& owner, PropertyId) { return Pack((static_cast<T&>(owner).*Get)()); },
            [](Component& owner, PropertyId, Vector4 value) { (static_cast<T&>(owner).*Set)(Unpacked{value}); }};
}

template <class T>
constexpr Entry AlphaOfColor() {
    return {"alpha", &ComponentType::Of<T>,
            [](Component& owner, PropertyId) { return Pack(static_cast<T&>(owner).GetColor().a); },
            [](Component& owner, PropertyId, Vector4 value) {
                T& colored = static_cast<T&>(owner);
                // Reads the current colour first, so that red, green and blue stay as they are.
                colored.SetColor(colored.GetColor().WithAlpha(value.x));
            }};
}

Vector4 GetActive(Component& owner, PropertyId) {
    return Pack(owner.Object()->ActiveSelf() ? 1.f : 0.f);
}

void SetActive(Component& owner, PropertyId, Vector4 value) {
    // The track's number becomes a switch: 0.5 turns the object on, 0.49 turns it off.
    owner.Object()->SetActive(value.x >= 0.5f);
}

// Also false for a property the material does not hold, which is then treated as a vector.
bool IsNumber(const Material& material, PropertyId id) {
    const PropertyBlock::Value* value = material.FindValue(id);
    return value && std::holds_alternative<float>(*value);
}

// One entry serves every material property, so the kind is looked up in the material at each call.
Vector4 GetMaterialValue(Component& owner, PropertyId id) {
    const auto material = static_cast<Renderer&>(owner).OwnMaterial();
    return IsNumber(*material, id) ? Pack(material->GetFloat(id)) : material->GetVector(id);
}

void SetMaterialValue(Component& owner, PropertyId id, Vector4 value) {
    const auto material = static_cast<Renderer&>(owner).OwnMaterial();
    if (IsNumber(*material, id)) {
        // A number stays a number: only x is used.
        material->SetFloat(id, value.x);
    } else {
        material->SetVector(id, value);
    }
}

// Of the entries of one name, the first whose component is on the object counts.
constexpr Entry kEntries[] = {
    Accessors<Transform, &Transform::LocalPosition, &Transform::SetLocalPosition>(AnimatedProperty::kPosition),
    Accessors<Transform, &Transform::LocalRotation, &Transform::SetLocalRotation>(AnimatedProperty::kRotation),
    Accessors<Transform, &Transform::LocalScale, &Transform::SetLocalScale>(AnimatedProperty::kScale),
    {AnimatedProperty::kActive, &ComponentType::Of<Transform>, &GetActive, &SetActive},
    Accessors<RectTransform, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition"),
    Accessors<RectTransform, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta"),
    Accessors<Camera, &Camera::FieldOfView, &Camera::SetFieldOfView>("fieldOfView"),
    Accessors<Camera, &Camera::OrthographicSize, &Camera::SetOrthographicSize>("orthographicSize"),
    Accessors<Graphic, &Graphic::GetColor, &Graphic::SetColor>("color"),
    Accessors<SpriteRenderer, &SpriteRenderer::GetColor, &SpriteRenderer::SetColor>("color"),
    Accessors<Light, &Light::GetColor, &Light::SetColor>("color"),
    Accessors<CanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha"),
    AlphaOfColor<Graphic>(),
    AlphaOfColor<SpriteRenderer>(),
    Accessors<Image, &Image::FillAmount, &Image::SetFillAmount>("fillAmount"),
    Accessors<Light, &Light::Intensity, &Light::SetIntensity>("intensity"),
    {kMaterialPrefix, &ComponentType::Of<Renderer>, &GetMaterialValue, &SetMaterialValue},
};

// Gives the name a property has in kEntries: "eulerAngles" becomes "rotation", "material.glow"
// becomes "material.", and other names stay.
std::string_view EntryName(std::string_view name) {
    if (name == AnimatedProperty::kEulerAngles) return AnimatedProperty::kRotation;
    return name.starts_with(kMaterialPrefix) ? kMaterialPrefix : name;
}

}  // namespace

// Asks the table alone, so Find may still come back empty for a known name. Whatever follows the
// material prefix is accepted.
bool AnimatedProperty::IsKnown(std::string_view name) {
    return std::ranges::count(kEntries, EntryName(name), &Entry::name) > 0;
}

AnimatedProperty AnimatedProperty::Find(const SceneObject& object, std::string_view name) {
    const std::string_view entryName = EntryName(name);
    for (const Entry& entry : kEntries) {
        if (entry.name != entryName) continue;
        const Handle<Component> component = object.GetComponent(entry.type());
        // Several entries can share a name, so a missing component only moves the search on: an
        // object whose sole coloured component is a Light gets the third "color" entry.
        if (!component) continue;
        const std::string_view shaderProperty = entryName == kMaterialPrefix ? name.substr(entryName.size()) : "";
        // True for "eulerAngles" as well, since EntryName has already turned it into "rotation".
        return {component, shaderProperty, entry.get, entry.set, entryName == kRotation};
    }
    return {};
}

}  // namespace rivod::engine
