#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/script_ref.h"

// Include script/values.h, which completes the templates used here.

namespace rivod::script {

/// Any value that can cross between host and scripts: what a member typed "object" takes or gives.
class Variant {
public:
    enum class Kind { Nil, Boolean, Number, String, Enum, Object, Function, Table, Other };

    Variant();
    Variant(std::nullptr_t);
    Variant(const char* text);
    Variant(HostObject object);
    Variant(Kind kind, ScriptRef reference);
    Variant(const std::type_info& enumeration, int value);

    /// Of any host value that script/convert.h lists.
    template <class T>
    requires(!std::same_as<T, Variant>) Variant(const T& value) : Variant() {
        if constexpr (std::same_as<T, bool>) {
            SetNumber(Kind::Boolean, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            SetNumber(Kind::Number, static_cast<double>(value));
        } else if constexpr (std::is_enum_v<T>) {
            *this = Variant(typeid(T), static_cast<int>(value));
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            SetText(value);
        } else {
            *this = Convert<T>::Wrap(value);
        }
    }

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    Kind GetKind() const { return m_kind; }
    bool IsNil() const { return m_kind == Kind::Nil; }

    // Each gives none for a value of another kind.
    std::optional<bool> AsBoolean() const;
    std::optional<double> AsNumber() const;
    const std::string* AsString() const { return m_kind == Kind::String ? &m_text : nullptr; }
    /// The number behind an enumeration value.
    std::optional<int> AsEnum() const;
    ScriptFunctionRef AsFunction() const;
    ScriptTableRef AsTable() const;
    /// A loaded template gives its root.
    template <class T>
    engine::Handle<T> AsEntity() const {
        return m_kind == Kind::Object ? As<T>() : nullptr;
    }
    /// A host object or a value such as a vector. Good while this variant lives.
    template <class T>
    T* As() const {
        return m_kind == Kind::Object ? m_object.As<T>() : nullptr;
    }
    template <class T>
    std::shared_ptr<T> AsShared() const {
        T* object = As<T>();
        return object ? std::shared_ptr<T>(m_object.owner, object) : nullptr;
    }

    /// For an enumeration value, its `type` alone is set.
    const HostObject& Object() const { return m_object; }
    const ScriptRef& Reference() const { return m_reference; }

    /// Empty for nil, "True" and "False", a number in its shortest form, an object's name and class.
    std::string ToString() const;
    /// For base::Format, which the result of this can be handed to: a whole number formats as an integer.
    base::FormatArgument ToFormatArgument() const;
    bool operator==(const Variant& other) const;

private:
    void SetNumber(Kind kind, double number);
    void SetText(std::string_view text);

    Kind m_kind = Kind::Nil;
    double m_number = 0;
    std::string m_text;
    HostObject m_object;
    ScriptRef m_reference;
};

}  // namespace rivod::script
