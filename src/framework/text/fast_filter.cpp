/*
 * Looks for listed words in a text and can mask them. Adding a word sets bits for its units, which
 * the search tests first, so that the word set is only asked about candidates that pass. A
 * separate check tells whether a text has units outside the accepted ranges.
 */
#include "framework/text/fast_filter.h"

#include "base/error.h"

namespace rivod::Orvel::Util {
namespace {

struct Range {
    char16_t first;
    char16_t last;
};

constexpr Range kTextRanges[] = {{0, 1},           {u' ', u' '}, {u'0', u'9'}, {u'A', u'Z'},  {u'a', u'z'},
                                 {0x4E00, 0x9FA5}, {u'⓪', u'⓪'}, {u'①', u'⑨'}, {u'⑴', u'⑼'},  {u'⒈', u'⒐'},
                                 {u'❶', u'❾'},     {u'➀', u'➈'}, {u'➊', u'➒'}, {u'㈠', u'㈨'}};

constexpr Range kFullWidthForms{0xFF00, 0xFF5E};

bool IsText(char16_t unit) {
    // Moves a full-width form to its ASCII counterpart: 0xFF21 becomes 0x41, "A", which the ranges
    // accept, while 0xFF01 becomes "!", which they don't.
    if (unit >= kFullWidthForms.first && unit <= kFullWidthForms.last) unit = unit - kFullWidthForms.first + u' ';
    return std::ranges::any_of(kTextRanges, [unit](Range range) { return unit >= range.first && unit <= range.last; });
}

}  // namespace

bool FastFilter::AddKey(std::u16string_view word) {
    if (word.empty()) throw base::Error("a filtered word is empty");
    if (word.size() > kMaxWordLength) throw base::Error("参数最大{0}个字符", kMaxWordLength);
    m_maxWordLength = std::max(m_maxWordLength, word.size());
    // The masks have 16 bits, so kMaxWordLength can't grow without widening them.
    for (std::size_t i = 0; i < word.size(); ++i) m_masks[word[i]].positions |= 1 << i;
    m_masks[word.front()].startsLengths |= 1 << (word.size() - 1);
    m_masks[word.back()].endsLengths |= 1 << (word.size() - 1);
    return m_words.emplace(word).second;
}

std::u16string FastFilter::Replace(std::u16string text, char16_t mask) const {
    for (auto word = FindWord(text, 0); word; word = FindWord(text, word->start + word->length)) {
        // The length stays the same, so the next search can go on right behind the masked units.
        text.replace(word->start, word->length, word->length, mask);
    }
    return text;
}

std::optional<FastFilter::Word> FastFilter::FindWord(std::u16string_view text, std::size_t from) const {
    for (std::size_t start = from, skip = 1; start < text.size(); start += std::exchange(skip, 1)) {
        // Cut short at the end of the text, and empty while no word has been added.
        const std::u16string_view candidate = text.substr(start, m_maxWordLength);
        const unsigned lengths = m_masks[text[start]].startsLengths;
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            const Masks& masks = m_masks[candidate[i]];
            const unsigned bit = 1u << i;
            if (!(masks.positions & bit)) {
                // No word has this unit at position i, so the search moves on to the unit itself:
                // with only "abc" listed, "abd" fails at 2 and the next start is "d". At least 1,
                // or a failure at 0 would never advance.
                skip = std::max<std::size_t>(i, 1);
                break;
            }
            // The bits of different words mix, so the set must confirm: "ab" and "cd" together let
            // "ad" pass the masks.
            if ((masks.endsLengths & lengths & bit) && m_words.contains(candidate.substr(0, i + 1))) {
                return Word{start, i + 1};
            }
        }
    }
    return std::nullopt;
}

bool WordHelper::HasNontext(std::u16string_view text) {
    return !std::ranges::all_of(text, IsText);
}

}  // namespace rivod::Orvel::Util
