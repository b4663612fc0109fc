#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rivod::base {

/// A JSON value. Objects keep their order, and 64-bit integers are told from doubles.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(bool value);
    Json(std::int64_t value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(Array value);
    Json(Object value);
    template <std::integral T>
    Json(T value) : Json(static_cast<std::int64_t>(value)) {}
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Takes a byte-order mark. Throws Error, naming line and column, for malformed or very deep text.
    static Json Parse(std::string_view text);
    /// On one line when `indent` is negative.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool IsDouble() const { return std::holds_alternative<double>(m_value); }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    bool IsObject() const { return std::holds_alternative<Object>(m_value); }

    // Each throws Error when the value is of another kind. Only AsDouble and AsFloat take both kinds of number.
    bool AsBool() const;
    std::int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    /// The member, or null when it is absent or this is no object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// The member; throws Error when it is absent.
    const Json& At(std::string_view key) const;
    /// Adds or replaces a member. A null value becomes an object first.
    Json& Set(std::string_view key, Json value);
    bool Remove(std::string_view key);

    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> m_value;
};

}  // namespace rivod::base
