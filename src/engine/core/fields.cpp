/*
 * Runs the type-erased entries that a class's Describe fills in: Read looks each JSON member up
 * through ReadField, which finds the member's address and hands it to the FieldKind of its type.
 * Copy and Remap walk the same entries, and Call does the like for methods by name. Included lists
 * are reached recursively, with the owner pointer converted to the base first. Bad content ends in
 * a thrown base::Error. The FieldKind readers at the end set one value each.
 */
#include "engine/core/fields.h"

#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// The numbers of a JSON array that has `least` to `most` of them.
std::vector<float> Numbers(const base::Json& json, std::size_t least, std::size_t most) {
    if (!json.IsArray() || json.AsArray().size() < least || json.AsArray().size() > most) {
        throw base::Error("expected a list of {0} numbers, not {1}", most, json.Dump());
    }
    std::vector<float> numbers;
    for (const base::Json& number : json.AsArray()) numbers.push_back(number.AsFloat());
    return numbers;
}

}  // namespace

// A name and a number pass the same range check, so callers get a layer from 0 to Layers::kCount -
// 1 or an Error.
int ReadLayer(const base::Json& json) {
    const int layer = json.IsString() ? Layers::FromName(json.AsString()) : json.AsInt();
    if (layer < 0 || layer >= Layers::kCount) throw base::Error("there is no layer {0}", json.Dump());
    return layer;
}

// One shared context serves all callers, as it holds no state. Convert reads method arguments with
// it, so an argument that names an entity or asset throws.
ReadContext& NoReferences() {
    static struct : ReadContext {
        Entity* FindEntity(std::string_view reference, bool (*)(const Entity&)) override {
            throw base::Error("\"{0}\" can't be referred to from here", reference);
        }
        std::shared_ptr<Asset> FindAsset(std::string_view reference, bool (*)(const Asset&)) override {
            throw base::Error("\"{0}\" can't be referred to from here", reference);
        }
    } context;
    return context;
}

void FieldList::Read(void* owner, const base::Json& json, ReadContext& context,
                     std::initializer_list<std::string_view> ignored) const {
    for (const auto& [name, value] : json.AsObject()) {
        // Skipped before the lookup, so an ignored name isn't read even if a field has it.
        if (std::ranges::find(ignored, name) != ignored.end()) continue;
        try {
            if (!ReadField(owner, name, value, context)) throw base::Error("there is no such field");
        } catch (const base::Error& error) {
            // Each level puts its name in front, so an error in a nested record carries its path,
            // as in "outer: inner: there is no such field". Fields read before the error keep
            // their new values.
            throw base::Error("{0}: {1}", name, error.what());
        }
    }
}

// The class's own fields come before the included ones, so a field hides one of the same name in a
// base. The search stops at the first list that takes the name.
bool FieldList::ReadField(void* owner, std::string_view name, const base::Json& json, ReadContext& context) const {
    if (const auto field = std::ranges::find(m_fields, name, &Field::name); field != m_fields.end()) {
        field->read(field->locate(owner, field->member), json, context);
        return true;
    }
    return std::ranges::any_of(m_included, [&](const Included& base) {
        return base.list->ReadField(base.upcast(owner), name, json, context);
    });
}

// Assigns the described members only; all others in the target stay as they were.
void FieldList::Copy(const void* from, void* to) const {
    // Locating a member takes a plain void*, though the source is only read.
    void* source = const_cast<void*>(from);
    for (const Included& base : m_included) base.list->Copy(base.upcast(source), base.upcast(to));
    for (const Field& field : m_fields) field.copy(field.locate(source, field.member), field.locate(to, field.member));
}

void FieldList::Remap(void* owner) const {
    for (const Included& base : m_included) base.list->Remap(base.upcast(owner));
    for (const Field& field : m_fields) {
        // Null for kinds that hold no handles.
        if (field.remap) field.remap(field.locate(owner, field.member));
    }
}

bool FieldList::HasMethod(std::string_view name) const {
    return std::ranges::find(m_methods, name, &NamedMethod::name) != m_methods.end() ||
           std::ranges::any_of(m_included, [&](const Included& base) { return base.list->HasMethod(name); });
}

// Searches in the same order as HasMethod. The method's result is dropped, and an argument that
// can't be converted throws instead of giving false.
bool FieldList::Call(void* owner, std::string_view name, const base::Json& argument) const {
    if (const auto method = std::ranges::find(m_methods, name, &NamedMethod::name); method != m_methods.end()) {
        method->call(owner, argument);
        return true;
    }
    return std::ranges::any_of(
        m_included, [&](const Included& base) { return base.list->Call(base.upcast(owner), name, argument); });
}

void FieldKind<bool>::Read(bool& value, const base::Json& json, ReadContext&) {
    value = json.AsBool();
}

void FieldKind<int>::Read(int& value, const base::Json& json, ReadContext&) {
    value = json.AsInt();
}

void FieldKind<std::int64_t>::Read(std::int64_t& value, const base::Json& json, ReadContext&) {
    value = json.AsInt64();
}

void FieldKind<float>::Read(float& value, const base::Json& json, ReadContext&) {
    value = json.AsFloat();
}

void FieldKind<double>::Read(double& value, const base::Json& json, ReadContext&) {
    value = json.AsDouble();
}

void FieldKind<std::string>::Read(std::string& value, const base::Json& json, ReadContext&) {
    value = json.AsString();
}

void FieldKind<base::Json>::Read(base::Json& value, const base::Json& json, ReadContext&) {
    value = json;
}

void FieldKind<Vector2>::Read(Vector2& value, const base::Json& json, ReadContext&) {
    const auto n = Numbers(json, 2, 2);
    value = {n[0], n[1]};
}

void FieldKind<Vector3>::Read(Vector3& value, const base::Json& json, ReadContext&) {
    const auto n = Numbers(json, 3, 3);
    value = {n[0], n[1], n[2]};
}

void FieldKind<Vector4>::Read(Vector4& value, const base::Json& json, ReadContext&) {
    const auto n = Numbers(json, 4, 4);
    value = {n[0], n[1], n[2], n[3]};
}

void FieldKind<Quaternion>::Read(Quaternion& value, const base::Json& json, ReadContext&) {
    const auto n = Numbers(json, 3, 4);
    // The count picks the meaning: three numbers are angles, four are the components.
    value = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]);
}

void FieldKind<Color>::Read(Color& value, const base::Json& json, ReadContext&) {
    if (json.IsString()) {
        const std::optional<Color> parsed = Color::Parse(json.AsString());
        if (!parsed) throw base::Error("{0} is no colour", json.Dump());
        value = *parsed;
    } else {
        const auto n = Numbers(json, 3, 4);
        // Alpha defaults to 1, so [1, 0.5, 0] gives {1, 0.5, 0, 1}.
        value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
    }
}

void FieldKind<Color32>::Read(Color32& value, const base::Json& json, ReadContext& context) {
    Color color;
    ReadValue(color, json, context);
    value = color;
}

void FieldKind<Rect>::Read(Rect& value, const base::Json& json, ReadContext&) {
    const auto n = Numbers(json, 4, 4);
    value = {n[0], n[1], n[2], n[3]};
}

void FieldKind<Curve>::Read(Curve& value, const base::Json& json, ReadContext&) {
    value = {};
    bool hasTangents = false;
    for (const base::Json& key : json.AsArray()) {
        auto n = Numbers(key, 2, 4);
        // One key with a tangent settles it for the whole curve. With [[0, 0], [1, 1, 2]] the keys
        // become {0, 0, 0, 0} and {1, 1, 2, 0}, and JoinStraight is not called.
        hasTangents |= n.size() > 2;
        n.resize(4);
        value.AddKey({n[0], n[1], n[2], n[3]});
    }
    if (!hasTangents) value.JoinStraight();
}

void FieldKind<LayerMask>::Read(LayerMask& value, const base::Json& json, ReadContext&) {
    // A bare integer goes into the mask directly, without ReadLayer's range check, while one in a
    // list is a layer number: 3 gives LayerMask{3}, but [3] gives LayerMask::Of(3). "Everything"
    // is special only on its own; in a list it is looked up as a layer's name. An empty list
    // leaves the default mask.
    if (json.IsInteger()) {
        value = {json.AsInt()};
    } else if (json.IsString()) {
        value = json.AsString() == "Everything" ? LayerMask::Everything() : LayerMask::Of(ReadLayer(json));
    } else {
        value = {};
        for (const base::Json& layer : json.AsArray()) value = value | LayerMask::Of(ReadLayer(layer));
    }
}

}  // namespace rivod::engine
