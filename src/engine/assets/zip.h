#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/process_memory.h"

namespace rivod::engine {

/// Files by path.
using FileMap = std::map<std::string, std::string>;

/// Unpacks a whole zip archive. Throws Error when it is damaged or would swell beyond reason. What its entries declare
/// is admitted before the first is unpacked; `admitted`, what a caller already admitted for it, counts towards that.
FileMap ReadZip(std::string_view archive, ProcessMemory::Reservation admitted = {});

/// What unpacking the archive in `file` would make, by the sizes that its directory declares: the file's own bytes,
/// which are read whole, and its entries. Reads the directory alone. Empty when the file is missing; only the file's
/// bytes when it is no archive, or when its entries would swell beyond reason, which ReadZip refuses before unpacking.
std::optional<std::uint64_t> UnpackedSizeOf(const std::filesystem::path& file);

/// The same files always give the same bytes.
std::string WriteZip(const FileMap& files);

}  // namespace rivod::engine
