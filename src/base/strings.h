#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rivod::base {

inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

enum class EmptyPieces { Keep, Drop };

/// While empty pieces are kept there is always one more piece than separators, so "" gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
/// Splits at "\n", "\r\n" and "\r". A break at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// The results point into `text`.
std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimStart(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kBlanks);
std::string_view WithoutByteOrderMark(std::string_view text);

// ASCII letters only, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Replaces every occurrence, left to right. An empty `from` occurs nowhere.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// A hash map whose `find` and `contains` take a string_view without making a string of it.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace rivod::base
