#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"

namespace rivod {

/// Reads the files of the configuration bundles, by names such as "ui/AudioConfig". An absent file gives nothing.
class ConfigFileClass {
public:
    /// Also nothing before the bundle start-up.
    static std::optional<std::string> LoadBytesFromConfigFile(const std::string& name, const std::string& extension);
    /// Without a byte-order mark. The empty text before the bundle start-up.
    static std::optional<std::string> LoadStringFromConfigFile(const std::string& name, const std::string& extension);
    /// The same, and hands a text that is not empty to `use`.
    static std::optional<std::string> LoadConfigWithFunc(const std::string& name, const base::Action<std::string>& use,
                                                         const std::string& extension);

    /// False for a folder that is listed already. Throws Error for a relative path.
    bool AddSearchPath(const std::string& path, bool front);
    /// Only recorded: every read goes to the bundles.
    const std::vector<std::string>& SearchPaths() const { return m_searchPaths; }

private:
    std::vector<std::string> m_searchPaths;
};

}  // namespace rivod
