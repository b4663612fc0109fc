#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivod::base {

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// The same of a file, which is read in pieces; nothing when it can't be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

}  // namespace rivod::base
