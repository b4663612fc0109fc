#pragma once

#include <filesystem>

namespace rivod {

/// Scripts hand the host paths of files to read, write or delete, and may reach none outside the persistent folder.
/// Throws Error for a path that does not lie strictly inside it.
void RequireInPersistentFolder(const std::filesystem::path& path);

}  // namespace rivod
