#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivod::base {

/// The file's bytes, or nothing when it is no regular file or can't be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Makes the folders on the way and replaces the file in one step: a kill leaves the old content or the new.
/// Throws Error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Whether `path` names something strictly below `root`. Judged by the spelling alone ("." and ".." are resolved,
/// links are not followed), so neither needs to exist.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

/// `root / name` for a name that came from outside. Throws Error when that would not lie strictly below `root`.
std::filesystem::path PathInside(const std::filesystem::path& root, std::string_view name);

}  // namespace rivod::base
