#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/delegate.h"
#include "resources/bundles/loaded_ab.h"

namespace rivod {

class BundleCatalog;

/// Takes the record, or null for a load that failed.
using AssetBundleLoadCallBack = base::Action<const std::shared_ptr<LoadedAB>&>;

/// The bundles being opened. One counts as loaded once its file is open and its dependencies are loaded.
/// One that can't be opened is logged and fails, and so does everything that waits for it.
class BundleLoads {
public:
    BundleLoads(const BundleCatalog& catalog, LoadedBundles& loaded) : m_catalog(catalog), m_loaded(loaded) {}

    /// Takes a remapped name. For a loaded bundle the callback runs inside this call.
    void LoadAssetBundle(const std::string& name, const std::string& key, LoadedABType type,
                         AssetBundleLoadCallBack callback);
    bool IsPending(const std::string& name) const { return m_byName.contains(name); }
    bool IsEmpty() const { return m_byName.empty(); }

    void UpdateAssetBundleLoad();
    void Clear();

private:
    struct AssetBundleLoad {
        std::string name;
        std::string key;
        LoadedABType type;
        /// The keys of the requests that joined it.
        std::vector<std::string> laterKeys;
        std::vector<AssetBundleLoadCallBack> callbacks;
        /// Null for a load that was refused.
        std::shared_ptr<engine::BundleRequest> request;
        /// Those that were asked for on its behalf.
        std::vector<std::string> dependencies;
        bool ended = false;
    };

    /// False when they lead back to a bundle that is waiting for them.
    bool LoadDependencies(AssetBundleLoad& load);
    void OpenFile(AssetBundleLoad& load) const;
    bool CanEnd(const AssetBundleLoad& load) const;
    void Finish(const AssetBundleLoad& load);
    std::shared_ptr<LoadedAB> MakeRecord(const AssetBundleLoad& load);

    const BundleCatalog& m_catalog;
    LoadedBundles& m_loaded;
    std::vector<std::shared_ptr<AssetBundleLoad>> m_AssetBundleLoadList;
    std::unordered_map<std::string, AssetBundleLoad*> m_byName;
    /// The loads of the running pass; kept for its capacity.
    std::vector<std::shared_ptr<AssetBundleLoad>> m_examined;
    /// The bundles whose dependencies are being asked for, outermost first.
    std::vector<std::string> m_requesting;
};

}  // namespace rivod
