#pragma once

#include <string>

#include "engine/core/routine.h"

/// The files that say what a patch consists of. `url` is the patch server's base URL, without a final "/". Each routine
/// ends only when its files lie in the store, and asks the player to try again until they do.
namespace rivod::patch_source {

/// Stores the newest version data as "client.jsonNew".
engine::Routine TryDownloadClientVersionFile(std::string url);
/// Stores and parses files.txt and a files.md5 that matches it.
engine::Routine TryDownloadFileTxt(std::string url);

}  // namespace rivod::patch_source
