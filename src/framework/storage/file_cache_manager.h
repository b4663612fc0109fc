#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rivod {

/// Small text files of the scripts' own, in folders of the persistent folder. A folder or file name that leads out of
/// it, or that would change what the host keeps there (ScriptFileRule), throws Error, as does whatever the file system
/// refuses.
class FileCacheManager {
public:
    static FileCacheManager& Instance();

    /// Makes the folder and an empty file where they are missing.
    std::string GetFilePath(const std::string& folder, const std::string& file) const;
    std::string GetFilePathWithExt(const std::string& folder, const std::string& file,
                                   const std::string& extension) const;

    /// Without its line breaks.
    std::string GetContent(const std::string& path) const;
    void WriteContent(const std::string& path, const std::string& text) const;

    void DeleteFile(const std::string& folder, const std::string& file) const;
    void DeleteFolder(const std::string& folder) const;
    /// Nothing when the folder is missing.
    std::optional<std::vector<std::string>> GetChildFolders(const std::string& folder) const;
};

}  // namespace rivod
