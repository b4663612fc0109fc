/*
 * Runs RE2 expressions over text that the caller owns. Find and MatchWhole go through Search,
 * which turns RE2's groups into views of that text, so the text has to outlive the matches.
 * FindAll repeats Find, and both forms of Replace rebuild the text from what FindAll collected.
 */
#include "base/pattern.h"

#include <re2/re2.h>

#include "base/error.h"

namespace rivod::base {
namespace {

re2::StringPiece Piece(std::string_view text) {
    return {text.data(), text.size()};
}

// Steps over one UTF-8 character by skipping continuation bytes. At the end of the text it gives
// size + 1, which Search refuses, and that ends the loop in FindAll.
std::size_t NextCharacter(std::string_view text, std::size_t offset) {
    do {
        ++offset;
    } while (offset < text.size() && (text[offset] & 0xC0) == 0x80);
    return offset;
}

}  // namespace

std::string_view PatternMatch::Group(int group) const {
    return At(m_groups, group);
}

std::size_t PatternMatch::Start(int group) const {
    // A group that took no part has a null pointer, from which no offset can be worked out, so the
    // whole match stands in.
    const std::string_view found = Group(group).data() ? Group(group) : Group(0);
    return static_cast<std::size_t>(found.data() - m_text.data());
}

Pattern::Pattern(std::string_view expression)
    : m_compiled(std::make_shared<re2::RE2>(Piece(expression), re2::RE2::Quiet)) {
    if (!m_compiled->ok()) throw Error("malformed expression \"{0}\": {1}", expression, m_compiled->error());
}

bool Pattern::OccursIn(std::string_view text) const {
    return re2::RE2::PartialMatch(Piece(text), *m_compiled);
}

std::optional<PatternMatch> Pattern::MatchWhole(std::string_view text) const {
    return Search(text, 0, true);
}

std::optional<PatternMatch> Pattern::Find(std::string_view text, std::size_t from) const {
    return Search(text, from, false);
}

std::vector<PatternMatch> Pattern::FindAll(std::string_view text) const {
    std::vector<PatternMatch> matches;
    for (std::size_t from = 0; auto match = Find(text, from);) {
        // An empty match would be found again at the same place for ever, so the search moves on
        // by a character. "a*" over "baa" gives "" at 0, "aa" at 1 and "" at 3. The offset is read
        // before the match is moved away.
        from = match->Group(0).empty() ? NextCharacter(text, match->End()) : match->End();
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [&](const PatternMatch&) { return std::string(replacement); });
}

std::string Pattern::Replace(std::string_view text,
                             const std::function<std::string(const PatternMatch&)>& replace) const {
    std::string result;
    std::size_t copied = 0;
    for (const PatternMatch& match : FindAll(text)) {
        result += text.substr(copied, match.Start() - copied);
        result += replace(match);
        copied = match.End();
    }
    return result += text.substr(copied);
}

std::optional<PatternMatch> Pattern::Search(std::string_view text, std::size_t from, bool whole) const {
    if (from > text.size()) return std::nullopt;
    // One slot more than the expression has groups, as slot 0 takes the whole match.
    std::vector<re2::StringPiece> groups(m_compiled->NumberOfCapturingGroups() + 1);
    const auto anchor = whole ? re2::RE2::ANCHOR_BOTH : re2::RE2::UNANCHORED;
    if (!m_compiled->Match(Piece(text), from, text.size(), anchor, groups.data(), static_cast<int>(groups.size()))) {
        return std::nullopt;
    }
    PatternMatch match;
    match.m_text = text;
    for (const re2::StringPiece& group : groups) match.m_groups.emplace_back(group.data(), group.size());
    return match;
}

}  // namespace rivod::base
