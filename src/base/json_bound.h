#pragma once

#include <cstddef>
#include <string_view>

namespace rivod::base {

/// The most that Json::Parse makes of `text`, by a count of its values and members and the length of its strings, at
/// the lists' sizes after their last growth: far less work than the parse, so that a load can weigh it first.
std::size_t JsonParseBound(std::string_view text);

}  // namespace rivod::base
