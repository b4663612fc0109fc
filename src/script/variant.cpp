/*
 * Stores one script or host value under a kind tag and turns it into text, format arguments or
 * typed results. Booleans, numbers and enumeration values share one double, while text, host
 * objects and script references have members of their own. The constructors leave members that a
 * kind doesn't use at their defaults, and equality relies on that by comparing them all. Printing
 * a numeric kind goes through ToFormatArgument, so both give the same form.
 */
#include "engine/core/scene_object.h"
#include "script/machine/class_relations.h"
#include "script/values.h"

namespace rivod::script {
namespace {

// Two to the power of 53: up to here a double holds every whole number exactly, beyond it some are
// skipped.
constexpr double kLargestExactInteger = 9007199254740992.0;

std::string Describe(const HostObject& object) {
    // This must stay first, as the branches below read the object itself.
    if (!object.IsAlive()) return "null";
    if (const auto* value = object.As<engine::Vector2>()) return value->ToString();
    if (const auto* value = object.As<engine::Vector3>()) return value->ToString();
    if (const auto* value = object.As<engine::Vector4>()) return value->ToString();
    if (const auto* value = object.As<engine::Quaternion>()) return value->ToString();
    if (const auto* value = object.As<engine::Color>()) return value->ToString();
    if (const auto* value = object.As<engine::Color32>()) return value->ToString();
    if (const auto* value = object.As<engine::Rect>()) return value->ToString();
    if (const auto* type = object.As<Type>()) return type->Name();
    if (const auto* part = object.As<engine::Component>()) {
        return base::Format("{0} ({1})", part->Name(), part->Type().Name());
    }
    if (const auto* node = object.As<engine::SceneObject>()) return node->Name() + " (HostEngine.SceneObject)";
    const std::string type = ReadableName(*object.type);
    const auto* asset = object.As<engine::Asset>();
    return asset ? base::Format("{0} ({1})", asset->Name(), type) : type;
}

}  // namespace

Variant::Variant() = default;
Variant::Variant(std::nullptr_t) {}
Variant::Variant(const Variant& other) = default;
// The source keeps its kind and number while its text and references are moved out, so assign to
// it before reading it again.
Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(const Variant& other) = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

// A null pointer gives nil, whereas "" gives an empty string.
Variant::Variant(const char* text) {
    if (text) SetText(text);
}

// The kind is declared before the object and so is set first, while `object` is still whole;
// reordering the members would test a moved-from value. The constructor below depends on the same
// order.
Variant::Variant(HostObject object) : m_kind(object ? Kind::Object : Kind::Nil), m_object(std::move(object)) {}

Variant::Variant(Kind kind, ScriptRef reference)
    : m_kind(reference ? kind : Kind::Nil), m_reference(std::move(reference)) {}

// The object carries only the enumeration's type, with which operator== tells apart equal numbers
// of different enumerations.
Variant::Variant(const std::type_info& enumeration, int value)
    : m_kind(Kind::Enum), m_number(value), m_object{&enumeration} {}

void Variant::SetNumber(Kind kind, double number) {
    m_kind = kind;
    m_number = number;
}

void Variant::SetText(std::string_view text) {
    m_kind = Kind::String;
    m_text = text;
}

std::optional<bool> Variant::AsBoolean() const {
    // No kind is converted to another: the number 1 gives none here, not true.
    return m_kind == Kind::Boolean ? std::optional(m_number != 0) : std::nullopt;
}

std::optional<double> Variant::AsNumber() const {
    return m_kind == Kind::Number ? std::optional(m_number) : std::nullopt;
}

std::optional<int> Variant::AsEnum() const {
    return m_kind == Kind::Enum ? std::optional(static_cast<int>(m_number)) : std::nullopt;
}

ScriptFunctionRef Variant::AsFunction() const {
    return m_kind == Kind::Function ? ScriptFunctionRef(m_reference) : nullptr;
}

ScriptTableRef Variant::AsTable() const {
    return m_kind == Kind::Table ? ScriptTableRef(m_reference) : nullptr;
}

std::string Variant::ToString() const {
    switch (m_kind) {
        case Kind::Nil: return "";
        case Kind::String: return m_text;
        case Kind::Object: return Describe(m_object);
        case Kind::Function: return "function";
        case Kind::Table: return "table";
        case Kind::Other: return "userdata";
        // Booleans, numbers and enumeration values arrive here, so an enumeration value prints as
        // its number. Other kinds need a case above, because ToFormatArgument would hand back the
        // variant itself.
        default: return base::FormatList("{0}", std::array{ToFormatArgument()});
    }
}

base::FormatArgument Variant::ToFormatArgument() const {
    if (m_kind == Kind::Boolean) return m_number != 0;
    if (m_kind != Kind::Number && m_kind != Kind::Enum) return *this;
    // 3.0 becomes the integer 3, while 2.5 stays a double. NaN and infinities fail the first
    // comparison, so they never reach the cast.
    if (std::abs(m_number) <= kLargestExactInteger && m_number == std::trunc(m_number)) {
        return static_cast<std::int64_t>(m_number);
    }
    return m_number;
}

bool Variant::operator==(const Variant& other) const {
    if (m_kind == Kind::Enum && m_object.type != other.m_object.type) return false;
    return m_kind == other.m_kind && m_number == other.m_number && m_text == other.m_text &&
           m_object == other.m_object && m_reference == other.m_reference;
}

}  // namespace rivod::script
