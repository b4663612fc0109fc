/*
 * Passes reads on to the AssetBundleModule instance and covers the time when there is none. The
 * search paths are a separate list that the reads don't consult.
 */
#include "resources/config_file_class.h"

#include "base/error.h"
#include "resources/bundles/asset_bundle_module.h"

namespace rivod {

std::optional<std::string> ConfigFileClass::LoadBytesFromConfigFile(const std::string& name,
                                                                    const std::string& extension) {
    const auto bundles = AssetBundleModule::GetInst();
    return bundles ? bundles->LoadConfigBytes(name, extension) : std::nullopt;
}

std::optional<std::string> ConfigFileClass::LoadStringFromConfigFile(const std::string& name,
                                                                     const std::string& extension) {
    const auto bundles = AssetBundleModule::GetInst();
    // Without an instance the result is a present but empty text, so a caller that tests only for
    // nullopt would take it for a file.
    return bundles ? bundles->LoadConfigString(name, extension) : "";
}

std::optional<std::string> ConfigFileClass::LoadConfigWithFunc(const std::string& name,
                                                               const base::Action<std::string>& use,
                                                               const std::string& extension) {
    auto text = LoadStringFromConfigFile(name, extension);
    // An empty text is returned but not handed on, so `use` doesn't run before the bundle
    // start-up.
    if (text && !text->empty()) use(*text);
    return text;
}

bool ConfigFileClass::AddSearchPath(const std::string& path, bool front) {
    if (!path.starts_with('/')) throw base::Error("{0} is not a full path", path);
    // Paths are compared as plain text, so "/a" and "/a/" make two entries. A listed path keeps
    // its place even when `front` is set.
    if (std::ranges::find(m_searchPaths, path) != m_searchPaths.end()) return false;
    m_searchPaths.insert(front ? m_searchPaths.begin() : m_searchPaths.end(), path);
    return true;
}

}  // namespace rivod
