/*
 * Each parser here is the template Parse with a fixed number type: Trim and one plus sign come
 * off, std::from_chars reads the rest, and the value counts only if that used up the whole text.
 */
#include "base/numbers.h"

#include <charconv>
#include <cmath>

#include "base/strings.h"

namespace rivod::base {
namespace {

template <class Number, class... Options>
std::optional<Number> Parse(std::string_view text, Options... options) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped. "+-5" keeps its plus and
    // fails, where dropping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
    if (error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::floating_point<Number>) {
        // from_chars also reads "inf" and "nan", which end here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text, int radix) {
    return Parse<int>(text, radix);
}

std::optional<std::int64_t> ParseInt64(std::string_view text, int radix) {
    return Parse<std::int64_t>(text, radix);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text, int radix) {
    return Parse<std::uint64_t>(text, radix);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace rivod::base
