/*
 * Converts between UTF-8 and UTF-16 and counts units. Whatever reads UTF-8 here goes through
 * ForEachValidRun, so converting and counting agree on malformed bytes. The unchecked library
 * calls rely on this, or on the range check in ToUtf8, because they don't validate their input.
 */
#include "base/utf16.h"

#include <utf8.h>

#include <algorithm>

namespace rivod::base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Calls `visit` with each well-formed run of `text`, and with the replacement character for what lies between them.
template <class Visit>
void ForEachValidRun(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        visit(std::string_view(text.begin(), invalid));
        if (invalid == text.end()) return;
        visit(std::string_view("\uFFFD"));
        // A bad byte and the continuation bytes after it share one replacement: "a\xFF\x80b" is
        // visited as "a", U+FFFD and "b".
        text = std::string_view(std::find_if_not(invalid + 1, text.end(), IsContinuation), text.end());
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any text, as no character takes more units than it has bytes.
    units.reserve(text.size());
    ForEachValidRun(text, [&](std::string_view run) {
        utf8::unchecked::utf8to16(run.begin(), run.end(), std::back_inserter(units));
    });
    return units;
}

std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        // D83D followed by DE00 makes the one code point 1F600. A half without its partner goes on
        // alone, and the other overload replaces it.
        const bool pair = IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]);
        text += ToUtf8(pair ? CombineSurrogates(units[i], units[i + 1]) : units[i]);
        if (pair) ++i;
    }
    return text;
}

std::string ToUtf8(char32_t codePoint) {
    const bool valid = codePoint <= kLastCodePoint && (codePoint < 0xD800 || codePoint > 0xDFFF);
    std::string text;
    utf8::unchecked::append(valid ? codePoint : kReplacement, std::back_inserter(text));
    return text;
}

std::string ToValidUtf8(std::string_view text) {
    std::string valid;
    ForEachValidRun(text, [&](std::string_view run) { valid += run; });
    return valid;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    ForEachValidRun(text, [&](std::string_view run) {
        for (auto at = run.begin(); at != run.end();) length += utf8::unchecked::next(at) > 0xFFFF ? 2 : 1;
    });
    return length;
}

int Utf16Index(std::string_view text, std::size_t byteOffset) {
    // An offset inside a character counts the part before it as one unit, since the cut sequence
    // is malformed.
    return Utf16Length(text.substr(0, byteOffset));
}

std::string Utf16Substring(std::string_view text, int start, int count) {
    const std::u16string units = ToUtf16(text);
    // Clamped because substr throws beyond the end. A negative start becomes 0 without shortening
    // `count`.
    const std::size_t first = std::min<std::size_t>(std::max(start, 0), units.size());
    // A cut through a surrogate pair leaves a lone half, which comes out as U+FFFD.
    return ToUtf8(std::u16string_view(units).substr(first, count < 0 ? units.npos : count));
}

}  // namespace rivod::base
