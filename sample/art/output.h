#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace rivod::art {

class Picture;
struct Model;

/// The edges of a sliced sprite that keep their size, in pixels.
struct Border {
    int horizontal = 0;
    int vertical = 0;
};

/// The folder being generated. Assets are named as content names them: "bundle:asset" or "builtin:Folder/asset".
/// Any thread may add to it.
class Output {
public:
    explicit Output(std::filesystem::path root) : m_root(std::move(root)) {}

    void AddSprite(const std::string& name, const Picture& picture, Border border = {});
    void AddModel(const std::string& bundle, const Model& model) const;
    void AddFile(const std::string& nameWithExtension, std::string_view bytes) const;
    /// Where a file goes, for libraries that write it themselves. Its folder is made.
    std::filesystem::path PathOf(const std::string& nameWithExtension) const;

    /// Writes the borders into each bundle's bundle.json. Call it last.
    void WriteImportSettings() const;

private:
    std::filesystem::path m_root;
    std::mutex m_mutex;
    /// By bundle and file.
    std::map<std::string, std::map<std::string, Border>> m_borders;
};

}  // namespace rivod::art
