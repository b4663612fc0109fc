/*
 * Tracks who uses one loaded bundle and caches the assets taken from it. Users are keys in a list,
 * with a separate count for repeated loads under the root key. Removing the last key hands the
 * record to its owner, which unloads it at once or later. Unload then gives up this bundle's
 * references on its own dependencies, so one release can run down a chain of bundles.
 */
#include "resources/bundles/loaded_ab.h"

#include "base/log.h"
#include "base/strings.h"
#include "resources/bundles/loaded_bundles.h"

namespace rivod {

// m_bundle is declared before m_name, so the name can be read from it after the move.
LoadedAB::LoadedAB(LoadedBundles& owner, std::shared_ptr<engine::Bundle> bundle, const std::string& key,
                   LoadedABType type)
    : m_owner(owner), m_bundle(std::move(bundle)), m_name(m_bundle->Name()), m_type(type) {
    AddDependenciesBy(key);
    if (type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) AddDependenciesBy(kRootReference);
}

void LoadedAB::AddDependenciesBy(const std::string& key) {
    if (m_type == LoadedABType::RESIDENT) return;
    const bool present = std::ranges::find(m_kDependenciesBy, key) != m_kDependenciesBy.end();
    // The root key is listed once however often it is added, and the count keeps the number. Two
    // counted loads give one entry and a count of 2; the first release leaves 1 and stops, the
    // second reaches 0 and takes the entry out.
    if (key == kRootReference) {
        if (!present) m_kDependenciesBy.push_back(key);
        if (m_type != LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) ++m_iRootReferenceCount;
        return;
    }
    if (present) {
        base::LogError("[AddDependenciesBy]already have this dependencies by, bundle:{0}, dependencies by:{1}", m_name,
                       key);
    }
    if (key.empty()) return base::LogError("[AddDependenciesBy]_sDependenciesBy is empty:{0}", m_name);
    m_kDependenciesBy.push_back(key);
}

void LoadedAB::RemoveDependenciesBy(const std::string& key) {
    if (m_type == LoadedABType::RESIDENT) return;
    const bool root = key == kRootReference;
    if (root) {
        if (m_type == LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) return;
        // Below zero, the count would let one release take the root away from two later loads.
        m_iRootReferenceCount = std::max(0, m_iRootReferenceCount - 1);
        if (m_iRootReferenceCount > 0) return;
    }
    if (const auto found = std::ranges::find(m_kDependenciesBy, key); found != m_kDependenciesBy.end()) {
        m_kDependenciesBy.erase(found);
    } else if (!root) {
        base::LogError("[RemoveDependecciesBy]no this dependencies by, bundle:{0}, dependencies by:{1}", m_name, key);
    }
    // Must stay the last step, because the owner may drop the record inside this call.
    if (IsNoDependenciesBy()) m_owner.OnUnreferenced(*this);
}

void LoadedAB::RemoveRootReference() {
    if (m_type != LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE) {
        base::LogError("[RemoveRootReference]this LoadedAB is not RELEASE_ROOT_ON_CHANGE_SCENE type,name:{0}", m_name);
    }
    // The type changes first, since RemoveDependenciesBy ignores the root key while the old type
    // stands.
    m_type = LoadedABType::UNLOAD_BY_DEPENDENCES;
    RemoveDependenciesBy(kRootReference);
}

std::shared_ptr<engine::Asset> LoadedAB::FindCached(std::string_view name, engine::AssetFilter filter) const {
    const auto found = m_kObjects.find(base::ToLower(name));
    // A picture's texture and sprite share one name.
    return found != m_kObjects.end() && (!filter || filter(*found->second)) ? found->second : nullptr;
}

std::shared_ptr<engine::Asset> LoadedAB::GetAsset(std::string_view name, engine::AssetFilter filter) {
    if (auto cached = FindCached(name, filter)) return cached;
    auto asset = m_bundle->LoadAsset(name, filter);
    CacheAsset(name, asset);
    return asset;
}

std::shared_ptr<engine::AssetRequest> LoadedAB::GetAssetAsync(std::string name, engine::AssetFilter filter) {
    return m_bundle->LoadAssetAsync(std::move(name), filter);
}

void LoadedAB::CacheAsset(std::string_view name, std::shared_ptr<engine::Asset> asset) {
    // Null is not stored, so a missing asset is asked for again next time. The first asset under a
    // name stays, so a sprite whose texture is cached comes from the bundle on each request.
    if (asset) m_kObjects.try_emplace(base::ToLower(name), std::move(asset));
}

void LoadedAB::LoadAllAssets() {
    for (const auto& asset : m_bundle->LoadAll()) CacheAsset(asset->Name(), asset);
}

void LoadedAB::Unload(bool ignoreDepend) {
    if (!ignoreDepend) m_owner.ReleaseDependenciesOf(*this);
    m_kObjects.clear();
    m_kDependenciesBy.clear();
    m_bundle->Unload(m_unloadMode);
}

}  // namespace rivod
