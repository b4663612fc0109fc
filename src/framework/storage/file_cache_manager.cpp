#include "framework/storage/file_cache_manager.h"

#include "base/files.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "framework/helpers/utility_help.h"
#include "framework/storage/script_files.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;
using Use = base::FileRule::Use;

constexpr const char* kDefaultExtension = ".txt";

/// Ends in "/". It may be the persistent folder itself.
std::string FolderPath(const std::string& folder) {
    return base::Format("{0}/{1}/", engine::Application::PersistentDataPath(), folder);
}

/// A folder is judged by a name inside it, so that the persistent folder itself may hold the scripts' files.
fs::path CheckedFolder(const std::string& folder, Use use) {
    return RequireScriptAccess(FolderPath(folder) + "entry", use).parent_path();
}

std::string FilePath(const std::string& folder, const std::string& file, const std::string& extension) {
    return base::Format("{0}/{1}{2}", FolderPath(folder), file, extension);
}

}  // namespace

FileCacheManager& FileCacheManager::Instance() {
    return engine::Service<FileCacheManager>();
}

std::string FileCacheManager::GetFilePath(const std::string& folder, const std::string& file) const {
    return GetFilePathWithExt(folder, file, kDefaultExtension);
}

std::string FileCacheManager::GetFilePathWithExt(const std::string& folder, const std::string& file,
                                                 const std::string& extension) const {
    const std::string path = FilePath(folder, file, extension);
    // Resolved first, so that a name which leaves the folder and comes back makes no folders on its way. A file that
    // is there already may be one that scripts only read.
    if (!fs::exists(RequireScriptAccess(path, Use::Read))) {
        WriteScriptFile(RequireScriptAccess(path, Use::Write), "");
    }
    return path;
}

std::string FileCacheManager::GetContent(const std::string& path) const {
    std::string text = UtilityHelp::ReadAllBytes(RequireScriptAccess(path, Use::Read));
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void FileCacheManager::WriteContent(const std::string& path, const std::string& text) const {
    const fs::path checked = RequireScriptAccess(path, Use::Write);
    if (!fs::is_directory(checked.parent_path())) throw base::Error("can't write {0}: there is no such folder", path);
    WriteScriptFile(checked, text);
}

void FileCacheManager::DeleteFile(const std::string& folder, const std::string& file) const {
    const fs::path checked = RequireScriptAccess(FilePath(folder, file, kDefaultExtension), Use::Write);
    if (fs::is_regular_file(checked)) fs::remove(checked);
}

void FileCacheManager::DeleteFolder(const std::string& folder) const {
    const fs::path checked = RequireScriptFolderRemoval(FolderPath(folder));
    if (fs::is_directory(checked)) fs::remove_all(checked);
}

std::optional<std::vector<std::string>> FileCacheManager::GetChildFolders(const std::string& folder) const {
    const fs::path checked = CheckedFolder(folder, Use::Read);
    if (!fs::is_directory(checked)) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(checked)) {
        if (entry.is_directory()) names.push_back(entry.path().filename());
    }
    return names;
}

}  // namespace rivod
