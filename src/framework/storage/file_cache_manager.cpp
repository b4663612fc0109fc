#include "framework/storage/file_cache_manager.h"

#include "base/files.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "framework/helpers/utility_help.h"
#include "framework/storage/script_files.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultExtension = ".txt";

/// Ends in "/". It may be the persistent folder itself.
std::string FolderPath(const std::string& folder) {
    std::string path = base::Format("{0}/{1}/", engine::Application::PersistentDataPath(), folder);
    RequireInPersistentFolder(path + "entry");
    return path;
}

std::string FilePath(const std::string& folder, const std::string& file, const std::string& extension) {
    std::string path = base::Format("{0}/{1}{2}", FolderPath(folder), file, extension);
    RequireInPersistentFolder(path);
    return path;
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
    std::string path = FilePath(folder, file, extension);
    // Resolved first, so that a name which leaves the store and comes back makes no folders on its way.
    if (!fs::exists(path)) base::WriteFileAtomically(fs::path(path).lexically_normal(), "");
    return path;
}

std::string FileCacheManager::GetContent(const std::string& path) const {
    RequireInPersistentFolder(path);
    std::string text = UtilityHelp::ReadAllBytes(path);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void FileCacheManager::WriteContent(const std::string& path, const std::string& text) const {
    RequireInPersistentFolder(path);
    if (!fs::is_directory(fs::path(path).parent_path()))
        throw base::Error("can't write {0}: there is no such folder", path);
    base::WriteFileAtomically(path, text);
}

void FileCacheManager::DeleteFile(const std::string& folder, const std::string& file) const {
    const std::string path = FilePath(folder, file, kDefaultExtension);
    if (fs::is_regular_file(path)) fs::remove(path);
}

void FileCacheManager::DeleteFolder(const std::string& folder) const {
    const std::string path = FolderPath(folder);
    RequireInPersistentFolder(path);
    if (fs::is_directory(path)) fs::remove_all(fs::path(path).lexically_normal().parent_path());
}

std::optional<std::vector<std::string>> FileCacheManager::GetChildFolders(const std::string& folder) const {
    const std::string path = FolderPath(folder);
    if (!fs::is_directory(path)) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (entry.is_directory()) names.push_back(entry.path().filename());
    }
    return names;
}

}  // namespace rivod
