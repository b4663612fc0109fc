#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/bundles/loaded_ab.h"

namespace rivod {

class BundleCatalog;

enum class AssetBundleReleaseMode { IMMEDIATELY, DELAY };

/// The table of loaded bundles, and the rules by which one leaves it.
class LoadedBundles {
public:
    /// Seconds of real time that an unused bundle stays at least.
    static constexpr double kDelayRemoveTime = 15;

    explicit LoadedBundles(const BundleCatalog& catalog) : m_catalog(catalog) {}

    AssetBundleReleaseMode ReleaseMode() const { return m_releaseMode; }
    void SetReleaseMode(AssetBundleReleaseMode mode) { m_releaseMode = mode; }

    /// Throws Error when a bundle of that name is loaded already.
    std::shared_ptr<LoadedAB> Add(std::shared_ptr<engine::Bundle> bundle, const std::string& key, LoadedABType type);
    std::shared_ptr<LoadedAB> Find(const std::string& name) const;
    /// Null unless the bundle and all it depends on are loaded. A key that is not empty is added in either case.
    std::shared_ptr<LoadedAB> GetLoadedAssetBundle(const std::string& name, const std::string& key);

    void ReleaseDependenceOnChangeScene();
    void CheckDelayRemoveAB();
    bool CheckInDelayRemoveList(const LoadedAB& record) const;
    void RemoveAssetBundle(const std::string& name);
    void Clear();

    // For the records.
    void OnUnreferenced(LoadedAB& record);
    void ReleaseDependenciesOf(const LoadedAB& record);

private:
    struct Delayed {
        std::shared_ptr<LoadedAB> record;
        double due;
    };

    void DelayRemoveAssetBundle(const LoadedAB& record, double due);

    const BundleCatalog& m_catalog;
    AssetBundleReleaseMode m_releaseMode = AssetBundleReleaseMode::IMMEDIATELY;
    std::map<std::string, std::shared_ptr<LoadedAB>> m_LoadedAssetBundles;
    std::vector<Delayed> m_DelayRemoveList;
};

}  // namespace rivod
