#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rivod::Orvel::Util {

/// Finds listed words in a text, exactly by UTF-16 unit. Bit masks turn most places down before the set is asked.
/// At each place the shortest word wins, and a word that starts inside a failed beginning of another is missed.
class FastFilter {
public:
    static constexpr std::size_t kMaxWordLength = 16;

    /// False for a word that is there already. Throws Error for an empty or too long one.
    bool AddKey(std::u16string_view word);

    bool HasBadWord(std::u16string_view text) const { return FindWord(text, 0).has_value(); }
    std::u16string Replace(std::u16string text, char16_t mask) const;

private:
    static constexpr std::size_t CharCount = 65536;

    struct Word {
        std::size_t start;
        std::size_t length;
    };

    /// For one unit; bit i stands for position i, or for the length i + 1.
    struct Masks {
        std::uint16_t positions = 0;
        std::uint16_t startsLengths = 0;
        std::uint16_t endsLengths = 0;
    };

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>()(word); }
    };

    std::optional<Word> FindWord(std::u16string_view text, std::size_t from) const;

    std::vector<Masks> m_masks = std::vector<Masks>(CharCount);
    std::unordered_set<std::u16string, Hash, std::equal_to<>> m_words;
    std::size_t m_maxWordLength = 0;
};

class WordHelper {
public:
    /// Whether the text holds anything but letters, numerals, spaces and Chinese characters. Full-width and enclosed
    /// forms count as what they show.
    static bool HasNontext(std::u16string_view text);
};

}  // namespace rivod::Orvel::Util
