#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/disk_quota.h"
#include "base/files.h"

namespace rivod {

/// Where downloaded scripts, and the host functions that act for them, reach files: anything in the persistent folder,
/// except that the update store and the client's own files there (its log, its stored preferences, its push log, the
/// picture it shares and the notice marker) may be read but never written, created, removed or renamed. A rewritten
/// store would outlast the session: its client.json names the file server of every later launch.
base::FileRule ScriptFileRule();

/// The normal form of an absolute `path` when the script rule allows that use of it. Act on the path given back, not
/// on the one handed in. Throws Error, also for a relative path.
std::filesystem::path RequireScriptAccess(const std::filesystem::path& path, base::FileRule::Use use);

/// The same for removing a whole folder, which may hold nothing that the rule keeps. Throws Error.
std::filesystem::path RequireScriptFolderRemoval(const std::filesystem::path& folder);

/// The same for local content that scripts read, such as bundles: the persistent folder under its rule, or the
/// package. Throws Error.
std::filesystem::path RequireScriptContent(const std::filesystem::path& path);

/// The URL that a script's request may fetch: an "http" or "https" one as it is, and a "file" one of local content
/// only (as RequireScriptContent), rebuilt from the checked path so that the transfer reads just that file. Throws
/// Error for any other.
std::string RequireScriptUrl(const std::string& url);

/// What scripts keep in the persistent folder, under the script rule, is held to: the limits' diskBytes. One for the
/// folder and limit of the moment.
std::shared_ptr<base::DiskQuota> ScriptDiskQuota();

/// Writes a file for scripts at a path that RequireScriptAccess gave, whole or not at all, held to their quota: past
/// it, the file stays as it was and the Error says "No space left on device".
void WriteScriptFile(const std::filesystem::path& checked, std::string_view content);

}  // namespace rivod
