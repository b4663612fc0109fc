#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/zip.h"

namespace rivod::engine {

/// Reads a source folder (docs/content.md) over what `sources` holds already. Throws Error when it can't be read.
void ReadSources(const std::filesystem::path& folder, FileMap& sources);

/// Compiles a script without running it. Called with the script's bundle and file, as in "lua_base/Base/Util.lua";
/// throws Error, naming them and the line, for a script that would not load.
using ScriptCheck = std::function<void(std::string_view place, std::string_view text)>;

/// Bundles made of sources. The same sources always give the same bytes.
class PackedContent {
public:
    /// Paths start with "builtin/" or "bundles/NAME/". Every file is loaded once as the client would load it, which
    /// checks it and finds the dependencies; the Error for bad content names each faulty file and the place in it.
    /// Every JSON file must parse, and in a configuration bundle ("lua_config_...") an object must be a table.
    explicit PackedContent(const FileMap& sources, const ScriptCheck& checkScript = nullptr);

    const std::string& Builtin() const { return m_builtin; }
    const FileMap& Bundles() const { return m_bundles; }

    /// What a file server holds for a platform: the bundles, their manifest, files.txt and files.md5.
    FileMap ServerFolder(const std::string& platform) const;
    /// An application package: "builtin" and the platform's folder, its bundles plain or in a zip archive.
    FileMap Package(const std::string& platform, bool zipped = false) const;

private:
    std::string m_builtin;
    FileMap m_bundles;
    std::string m_manifest;
};

/// Throws Error when a file can't be written.
void WriteFiles(const std::filesystem::path& folder, const FileMap& files);

}  // namespace rivod::engine
