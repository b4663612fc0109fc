#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rivod::engine {

/// Files by path.
using FileMap = std::map<std::string, std::string>;

/// Unpacks a whole zip archive. Throws Error when it is damaged or would swell beyond reason.
FileMap ReadZip(std::string_view archive);

/// The same files always give the same bytes.
std::string WriteZip(const FileMap& files);

}  // namespace rivod::engine
