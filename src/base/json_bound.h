#pragma once

#include <cstddef>
#include <string_view>

namespace rivod::base {

/// The most that Json::Parse holds at once of `text`, by a count of its values and members and the length of its
/// strings: far less work than the parse, so that a load can weigh it first.
std::size_t JsonParseBound(std::string_view text);

}  // namespace rivod::base
