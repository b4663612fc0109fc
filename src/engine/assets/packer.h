#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/zip.h"

namespace rivod::engine {

/// Reads a source folder (docs/content.md) over what `sources` holds already. Throws Error when it can't be read.
void ReadSources(const std::filesystem::path& folder, FileMap& sources);

/// Bundles made of sources. The same sources always give the same bytes.
class PackedContent {
public:
    /// Paths start with "builtin/" or "bundles/NAME/". Every file is loaded once as the client would load it, which
    /// checks it and finds the dependencies; the Error for bad content names each faulty file and the place in it.
    explicit PackedContent(const FileMap& sources);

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
