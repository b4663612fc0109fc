/*
 * Byte-wise text helpers. The trimming functions return views into the caller's text, while
 * splitting, joining and changing case build new strings. Replace is Split followed by Join, so
 * Split's rules for empty pieces and empty separators decide what it does.
 */
#include "base/strings.h"

#include <algorithm>

namespace rivod::base {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would be found at offset 0 without end, so it counts as absent and
        // the whole text is one piece.
        const std::size_t end = separator.empty() ? text.npos : text.find(separator);
        const std::string_view piece = text.substr(0, end);
        // "a,,b" gives "a", "" and "b" with Keep, and "a" and "b" with Drop.
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        if (end == text.npos) return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == text.npos) break;
        // "\r\n" goes as one break, or it would leave an empty line behind: "a\r\n\r\nb" gives
        // "a", "" and "b".
        text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
    }
    return lines;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += separator;
        joined += pieces[i];
    }
    return joined;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // For a text with nothing to keep the search gives npos, and substr would throw on it. The
    // size gives an empty view instead.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == text.npos ? 0 : last + 1);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Lower is applied to each side as it is compared, so no copies are made. Texts of different
    // lengths are unequal.
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Empty pieces must be kept here, since they stand for neighbouring matches: "a--b" splits
    // into "a", "" and "b", and joins with "+" to "a++b".
    return Join(Split(text, from), to);
}

}  // namespace rivod::base
