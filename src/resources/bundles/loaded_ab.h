#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/bundle.h"

namespace rivod {

class LoadedBundles;

enum class LoadedABType {
    NONE,
    /// Stays, with all its assets loaded, until the manager's reset.
    RESIDENT,
    /// Holds an uncounted root reference until the next scene switch with a collection pass.
    RELEASE_ROOT_ON_CHANGE_SCENE,
    UNLOAD_BY_DEPENDENCES,
};

/// The reference key of callers that give none.
inline const std::string kRootReference = "_HostRoot";

/// A loaded bundle, the assets taken from it, and the keys of those who use it.
class LoadedAB {
public:
    LoadedAB(LoadedBundles& owner, std::shared_ptr<engine::Bundle> bundle, const std::string& key, LoadedABType type);

    const std::string& Name() const { return m_name; }
    LoadedABType Type() const { return m_type; }
    void SetType(LoadedABType type) { m_type = type; }
    bool HoldsScenes() const { return m_bundle->HoldsScenes(); }

    void AddDependenciesBy(const std::string& key);
    /// When the last key goes, the bundle is unloaded at once or put on the delay list.
    void RemoveDependenciesBy(const std::string& key);
    void RemoveRootReference();
    bool IsNoDependenciesBy() const { return m_kDependenciesBy.empty(); }
    const std::vector<std::string>& DependenciesBy() const { return m_kDependenciesBy; }

    /// Null when the bundle has no such asset.
    std::shared_ptr<engine::Asset> GetAsset(std::string_view name, engine::AssetFilter filter = nullptr);
    std::shared_ptr<engine::Asset> FindCached(std::string_view name, engine::AssetFilter filter) const;
    /// The caller gives the result to CacheAsset.
    std::shared_ptr<engine::AssetRequest> GetAssetAsync(std::string name, engine::AssetFilter filter);
    void CacheAsset(std::string_view name, std::shared_ptr<engine::Asset> asset);
    void LoadAllAssets();

    /// From now on, unloading leaves the loaded assets usable.
    void KeepAssetsOnUnload() { m_unloadMode = false; }
    void Unload(bool ignoreDepend);

private:
    LoadedBundles& m_owner;
    std::shared_ptr<engine::Bundle> m_bundle;
    std::string m_name;
    LoadedABType m_type;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> m_kObjects;
    std::vector<std::string> m_kDependenciesBy;
    int m_iRootReferenceCount = 0;
    bool m_unloadMode = true;
};

}  // namespace rivod
