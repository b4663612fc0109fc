#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rivod::engine {
class Manifest;
}

namespace rivod {

/// The main manifest as seen through the two active variants.
class BundleCatalog {
public:
    const std::shared_ptr<engine::Manifest>& Manifest() const { return m_manifest; }
    void SetManifest(std::shared_ptr<engine::Manifest> manifest);

    const std::string& ConfigVariantName() const { return m_ActiveVariants[0]; }
    void SetConfigVariantName(std::string name) { m_ActiveVariants[0] = std::move(name); }
    const std::string& LanguageVariantName() const { return m_ActiveVariants[1]; }
    void SetLanguageVariantName(std::string name) { m_ActiveVariants[1] = std::move(name); }
    /// Forgets the active variants and which bundles have any. The manifest stays.
    void ResetVariants();

    /// In lower case, with the configuration's variant, else the language's, else the first one listed.
    std::string RemapVariantName(std::string_view bundle) const;
    // Both remapped, and empty without a manifest.
    std::vector<std::string> DirectDependencies(const std::string& bundle) const;
    std::vector<std::string> AllDependencies(const std::string& bundle) const;

private:
    std::vector<std::string> Remapped(std::vector<std::string> bundles) const;

    std::shared_ptr<engine::Manifest> m_manifest;
    std::array<std::string, 2> m_ActiveVariants;
    /// From a base name to its variants, in manifest order.
    std::unordered_map<std::string, std::vector<std::string>> m_variants;
};

}  // namespace rivod
