/*
 * Builds, reads and edits a JSON value held in one variant, whose active alternative is its kind.
 * The typed readers go through Held, which hands out the content or throws an Error naming what
 * was wanted and what was found. Members are found by scanning the object's vector, so pointers
 * and references to them may go stale once a member is added or removed.
 */
#include "base/json.h"

#include <algorithm>

#include "base/error.h"

namespace rivod::base {
namespace {

[[noreturn]] void ThrowWrongKind(std::string_view wanted, const Json& found) {
    constexpr std::size_t kShown = 40;
    // Lists are named, not dumped, since their text could be huge. Of the other kinds only a
    // string can pass 40 bytes, quotes and escapes included: 38 plain ASCII letters are shown, 39
    // become "a long string".
    const std::string text = found.IsObject() ? "an object" : found.IsArray() ? "an array" : found.Dump();
    throw Error("expected {0}, found {1}", wanted, text.size() > kShown ? "a long string" : text);
}

template <class T, class Variant>
auto& Held(Variant& value, std::string_view wanted, const Json& json) {
    auto* held = std::get_if<T>(&value);
    if (!held) ThrowWrongKind(wanted, json);
    return *held;
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : m_value(value) {}
Json::Json(std::int64_t value) : m_value(value) {}
Json::Json(double value) : m_value(value) {}
Json::Json(std::string value) : m_value(std::move(value)) {}
Json::Json(std::string_view value) : m_value(std::string(value)) {}
Json::Json(const char* value) : Json(value ? Json(std::string(value)) : Json()) {}
Json::Json(Array value) : m_value(std::move(value)) {}
Json::Json(Object value) : m_value(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, since `other` may be a part of this value.
Json& Json::operator=(const Json& other) {
    // The copy is complete before anything here changes, so one that throws leaves this value as
    // it was.
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept {
    auto value = std::move(other.m_value);
    m_value = std::move(value);
    return *this;
}

bool Json::AsBool() const {
    return Held<bool>(m_value, "true or false", *this);
}

std::int64_t Json::AsInt64() const {
    return Held<std::int64_t>(m_value, "an integer", *this);
}

int Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) ThrowWrongKind("a 32-bit integer", *this);
    return static_cast<int>(value);
}

double Json::AsDouble() const {
    // An integer beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    return IsInteger() ? static_cast<double>(AsInt64()) : Held<double>(m_value, "a number", *this);
}

float Json::AsFloat() const {
    return static_cast<float>(AsDouble());
}

const std::string& Json::AsString() const {
    return Held<std::string>(m_value, "a string", *this);
}

const Json::Array& Json::AsArray() const {
    return Held<Array>(m_value, "an array", *this);
}

Json::Array& Json::AsArray() {
    return Held<Array>(m_value, "an array", *this);
}

const Json::Object& Json::AsObject() const {
    return Held<Object>(m_value, "an object", *this);
}

Json::Object& Json::AsObject() {
    return Held<Object>(m_value, "an object", *this);
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, value] : AsObject()) {
        if (name == key) return &value;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    // as_const picks the const overload; without it this one would call itself without end.
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::At(std::string_view key) const {
    if (!IsObject()) ThrowWrongKind("an object", *this);
    const Json* member = Find(key);
    if (!member) throw Error("the member \"{0}\" is missing", key);
    return *member;
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) m_value = Object();
    // A replaced member keeps its place. For a value that is neither null nor an object, Find
    // gives null and AsObject below throws.
    if (Json* member = Find(key)) return *member = std::move(value);
    return AsObject().emplace_back(std::string(key), std::move(value)).second;
}

bool Json::Remove(std::string_view key) {
    if (!IsObject()) return false;
    const auto member = std::ranges::find(AsObject(), key, &Object::value_type::first);
    if (member == AsObject().end()) return false;
    AsObject().erase(member);
    return true;
}

// Kinds must match and members must stand in the same order: the integer 1 differs from the double
// 1.0.
bool Json::operator==(const Json& other) const {
    return m_value == other.m_value;
}

}  // namespace rivod::base
