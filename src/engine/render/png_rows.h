#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rivod::engine {

/// A PNG file of 8-bit pixels of 1 (grey), 3 (RGB) or 4 (RGBA) channels; `top` is the first byte of the top row and
/// `stride` the bytes from one row to the next below it. The rows are filtered and compressed one at a time, and the
/// deadline of a script's call is looked at between them, so a large picture can't hold the call past its time limit.
std::string EncodePngRows(int width, int height, int channels, const std::uint8_t* top, std::ptrdiff_t stride);

}  // namespace rivod::engine
