/*
 * Turns a manifest's JSON into entries and answers questions about them by bundle name, through an
 * index of positions that the constructor builds once.
 */
#include "engine/assets/manifest.h"

#include <unordered_set>

#include "engine/assets/asset_kind.h"

namespace rivod::engine {
namespace {

std::vector<std::shared_ptr<Asset>> LoadManifest(const AssetSource& source) {
    const base::Json json = base::Json::Parse(source.bytes);
    std::vector<Manifest::Entry> entries;
    for (const base::Json& bundle : json.At("bundles").AsArray()) {
        auto& entry = entries.emplace_back(bundle.At("name").AsString(), bundle.At("hash").AsString());
        ReadValue(entry.dependencies, bundle.At("dependencies"), source.context);
    }
    return {std::make_shared<Manifest>(std::move(entries))};
}

}  // namespace

RIVOD_ASSET_KIND("Manifest", {".manifest"}, &LoadManifest, nullptr, &AssetKind::DeclaredByJson);

Manifest::Manifest(std::vector<Entry> entries) : m_entries(std::move(entries)) {
    // On a duplicate name emplace keeps the first entry's position, though AllBundles still lists
    // both. The positions hold only while m_entries keeps its order.
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].name, i);
}

const Manifest::Entry* Manifest::Find(const std::string& bundle) const {
    const auto found = m_index.find(bundle);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

std::vector<std::string> Manifest::AllBundles() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) names.push_back(entry.name);
    return names;
}

std::vector<std::string> Manifest::AllBundlesWithVariant() const {
    std::vector<std::string> names = AllBundles();
    std::erase_if(names, [](const std::string& name) { return name.find('.') == name.npos; });
    return names;
}

const std::string& Manifest::Hash(const std::string& bundle) const {
    // Static, so that the reference returned for an unknown name outlives the call.
    static const std::string none;
    const Entry* entry = Find(bundle);
    return entry ? entry->hash : none;
}

std::vector<std::string> Manifest::DirectDependencies(const std::string& bundle) const {
    const Entry* entry = Find(bundle);
    return entry ? entry->dependencies : std::vector<std::string>();
}

std::vector<std::string> Manifest::AllDependencies(const std::string& bundle) const {
    std::vector<std::string> all{bundle};
    std::unordered_set<std::string> seen{bundle};
    // The list is both result and queue. With a needing b and c, and b needing c and a, it grows
    // a, b, c and yields b, c; `seen` ends the cycle. The loop goes by index because push_back may
    // reallocate.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::string& name : DirectDependencies(all[i])) {
            // The names come from a copy, so moving them out leaves the manifest's entries whole.
            if (seen.insert(name).second) all.push_back(std::move(name));
        }
    }
    // The first element is the bundle asked about, so an unknown name gives an empty list.
    all.erase(all.begin());
    return all;
}

}  // namespace rivod::engine
