#pragma once

#include <string>
#include <string_view>

/// Texts are stored as UTF-8, but every index and length that game code or a script sees counts UTF-16 units.
/// Nothing here fails: malformed bytes and lone surrogates become U+FFFD, and indices are clamped to the text.
namespace rivod::base {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view units);
std::string ToUtf8(char32_t codePoint);
/// `text` with its malformed sequences replaced.
std::string ToValidUtf8(std::string_view text);

int Utf16Length(std::string_view text);
/// The number of units before a byte offset.
int Utf16Index(std::string_view text, std::size_t byteOffset);
/// The rest of the text when `count` is negative.
std::string Utf16Substring(std::string_view text, int start, int count = -1);

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace rivod::base
