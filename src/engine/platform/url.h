#pragma once

#include <optional>
#include <string>

namespace rivod::engine {

/// A URL taken apart by the same parser that the transfers use, so that a check of its parts judges what would be
/// fetched.
struct UrlParts {
    /// In small letters.
    std::string scheme;
    /// Empty for a file URL, whose only host may be "localhost".
    std::string host;
    /// With its escapes decoded; without query or fragment.
    std::string path;
};

/// Nothing for a text that is no URL of a scheme that the transfers know, and for a path whose escapes hide a zero
/// byte.
std::optional<UrlParts> ParseUrl(const std::string& url);

}  // namespace rivod::engine
