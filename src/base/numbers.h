#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace rivod::base {

/// Cuts the fraction off. A value out of range gives the nearest end of the range, and not-a-number gives 0.
template <std::integral Int>
constexpr Int Saturate(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

// Each reads the whole text, which may have blanks around it and a sign. The locale is never consulted.
// Anything else, and a number out of range, gives nothing.
std::optional<int> ParseInt(std::string_view text, int radix = 10);
std::optional<std::int64_t> ParseInt64(std::string_view text, int radix = 10);
std::optional<std::uint64_t> ParseUInt64(std::string_view text, int radix = 10);
/// Finite numbers only.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace rivod::base
