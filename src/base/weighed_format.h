#pragma once

#include "base/format.h"

namespace rivod::base {

/// Called before a text being built grows, with the bytes that its buffer is about to take. It may throw to stop the
/// work, which then has made nothing that stays.
using WeighGrowth = void (*)(std::size_t bytes);

/// FormatList for a pattern or arguments from outside, whose text can be far larger than either: "{0,1000}" is 8 bytes
/// that make a thousand, and a pattern of a million such holes makes a gigabyte. `weigh` is asked before every growth.
std::string FormatListWeighed(std::string_view pattern, std::span<const FormatArgument> arguments, WeighGrowth weigh);

}  // namespace rivod::base
