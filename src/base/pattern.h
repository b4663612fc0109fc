#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace rivod::base {

/// One match. It points into the searched text, and its offsets count bytes (Utf16Index turns them into units).
class PatternMatch {
public:
    /// Group 0 is the whole match. A group that took no part is empty, and starts where the match does.
    std::string_view Group(int group) const;
    std::size_t Start(int group = 0) const;
    std::size_t End(int group = 0) const { return Start(group) + Group(group).size(); }

private:
    friend class Pattern;

    std::string_view m_text;
    std::vector<std::string_view> m_groups;
};

/// A regular expression over UTF-8 in RE2's syntax, so no text can make it slow. "(?s)" lets a dot match a line
/// break and "(?i)" ignores case. Compile each once, as a `static const`; any thread may use it.
class Pattern {
public:
    /// Throws Error when the expression is malformed.
    explicit Pattern(std::string_view expression);

    bool OccursIn(std::string_view text) const;
    std::optional<PatternMatch> MatchWhole(std::string_view text) const;
    /// The first match that starts at or after the byte offset `from`.
    std::optional<PatternMatch> Find(std::string_view text, std::size_t from = 0) const;
    std::vector<PatternMatch> FindAll(std::string_view text) const;

    /// Replaces every match. The replacement stands as it is: nothing in it names a group.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const PatternMatch&)>& replace) const;

private:
    std::optional<PatternMatch> Search(std::string_view text, std::size_t from, bool whole) const;

    std::shared_ptr<const re2::RE2> m_compiled;
};

}  // namespace rivod::base
