#pragma once

#include <cstdint>
#include <vector>

#include "paint/path.h"

namespace rivod::art {

/// How much of each pixel a path covers, from 0 to 255, row by row from the top. A stroke width of 0 fills it.
std::vector<std::uint8_t> Rasterise(const Path& path, float strokeWidth, int width, int height);

}  // namespace rivod::art
