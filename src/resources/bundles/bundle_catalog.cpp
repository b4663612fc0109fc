/*
 * Turns bundle names into the names to load, using the variants that SetManifest collects and the
 * two active ones. Dependency lists go through the same mapping, so they can be compared with
 * other remapped names.
 */
#include "resources/bundles/bundle_catalog.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/manifest.h"

namespace rivod {

void BundleCatalog::SetManifest(std::shared_ptr<engine::Manifest> manifest) {
    m_manifest = std::move(manifest);
    m_variants.clear();
    if (!m_manifest) return;
    for (const std::string& bundle : m_manifest->AllBundlesWithVariant()) {
        // With "ui.en" and "ui.fr" listed, "ui" gets the variants "en" and "fr". Names without a
        // dot get no entry.
        const std::size_t dot = bundle.find('.');
        if (dot != bundle.npos) m_variants[bundle.substr(0, dot)].push_back(bundle.substr(dot + 1));
    }
}

void BundleCatalog::ResetVariants() {
    m_ActiveVariants = {};
    m_variants.clear();
}

std::string BundleCatalog::RemapVariantName(std::string_view bundle) const {
    std::string name = base::ToLower(bundle);
    // A variant in the given name doesn't count: with "en" active and listed, "UI.fr" gives
    // "ui.en". A name without an entry keeps its suffix.
    const auto found = m_variants.find(name.substr(0, name.find('.')));
    if (found == m_variants.end()) return name;

    const auto& [stem, variants] = *found;
    for (const std::string& active : m_ActiveVariants) {
        if (!active.empty() && std::ranges::find(variants, active) != variants.end()) return stem + "." + active;
    }
    // front() is valid because SetManifest makes an entry only by adding a variant to it.
    name = stem + "." + variants.front();
    base::LogError(
        "[RemapVariantName]Ambigious asset bundle variant chosen because there was no matching active variant: {0}",
        name);
    return name;
}

std::vector<std::string> BundleCatalog::DirectDependencies(const std::string& bundle) const {
    return m_manifest ? Remapped(m_manifest->DirectDependencies(bundle)) : std::vector<std::string>();
}

std::vector<std::string> BundleCatalog::AllDependencies(const std::string& bundle) const {
    return m_manifest ? Remapped(m_manifest->AllDependencies(bundle)) : std::vector<std::string>();
}

std::vector<std::string> BundleCatalog::Remapped(std::vector<std::string> bundles) const {
    for (std::string& bundle : bundles) bundle = RemapVariantName(bundle);
    return bundles;
}

}  // namespace rivod
