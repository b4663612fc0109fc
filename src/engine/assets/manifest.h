#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"

namespace rivod::engine {

/// What a set of bundles consists of: the asset "AssetBundleManifest" of the bundle named after the platform.
class Manifest : public Asset {
public:
    struct Entry {
        std::string name;
        std::string hash;
        std::vector<std::string> dependencies;
    };

    explicit Manifest(std::vector<Entry> entries);

    std::vector<std::string> AllBundles() const;
    /// Those named "base.variant".
    std::vector<std::string> AllBundlesWithVariant() const;
    /// The hash of a bundle's content; empty for an unknown name.
    const std::string& Hash(const std::string& bundle) const;
    std::vector<std::string> DirectDependencies(const std::string& bundle) const;
    /// Each once, and never the bundle itself.
    std::vector<std::string> AllDependencies(const std::string& bundle) const;

private:
    const Entry* Find(const std::string& bundle) const;

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace rivod::engine
