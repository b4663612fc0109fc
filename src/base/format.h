#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rivod::base {

/// One value for Format. It only points at texts and objects, so it must not outlive the call.
class FormatArgument {
public:
    /// A value that formats itself: anything with `std::string ToString(std::string_view pattern) const` or
    /// `std::string ToString() const`.
    struct Custom {
        const void* object;
        std::string (*format)(const void* object, std::string_view pattern);
    };
    using Value = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string_view, Custom>;

    template <class T>
    FormatArgument(const T& value) : m_value(Convert(value)) {}

    const Value& Get() const { return m_value; }

private:
    template <class T>
    static Value Convert(const T& value) {
        if constexpr (std::same_as<T, bool> || std::floating_point<T>) {
            return value;
        } else if constexpr (std::same_as<T, char>) {
            return std::string_view(&value, 1);
        } else if constexpr (std::unsigned_integral<T>) {
            return static_cast<std::uint64_t>(value);
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string_view(value);
        } else if constexpr (requires { value.native(); }) {
            return std::string_view(value.native());
        } else {
            return Custom{&value, [](const void* object, [[maybe_unused]] std::string_view pattern) -> std::string {
                              if constexpr (requires(const T& own) { own.ToString(std::string_view()); }) {
                                  return static_cast<const T*>(object)->ToString(pattern);
                              } else {
                                  return static_cast<const T*>(object)->ToString();
                              }
                          }};
        }
    }

    Value m_value;
};

/// Fills numbered holes: "{0}", "{0:00}", "{0:0.00}", "{0:F2}", "{0:X}", "{0:yyyy-MM-dd}"; "{{" and "}}" are braces.
/// Booleans read "True" and "False", and the locale is never consulted. Servers supply patterns, so a malformed one
/// throws Error.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

/// Format when there are arguments; a lone text stands as it is, braces included.
template <class... Arguments>
std::string Message(std::string_view pattern, const Arguments&... arguments) {
    if constexpr (sizeof...(Arguments) == 0) {
        return std::string(pattern);
    } else {
        return Format(pattern, arguments...);
    }
}

}  // namespace rivod::base
