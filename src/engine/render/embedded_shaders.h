#pragma once

#include <string_view>

namespace rivod::engine {

/// The text of a file in the folder "shaders" beside this header; empty when there is none of that name.
std::string_view EmbeddedShaderFile(std::string_view fileName);

}  // namespace rivod::engine
