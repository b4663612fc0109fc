#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "resources/bundles/loaded_ab.h"

namespace rivod {

/// Takes the asset, or null.
using AssetLoadCallBack = base::Action<const std::shared_ptr<engine::Asset>&>;

/// The assets being loaded from loaded bundles. Requests for one asset share one load.
class AssetLoads {
public:
    /// For a cached asset the callback runs inside this call.
    void Load(const std::shared_ptr<LoadedAB>& bundle, const std::string& name, engine::AssetFilter filter,
              AssetLoadCallBack callback);
    bool IsEmpty() const { return m_AssetLoadList.empty(); }

    void UpdateAssetLoad();
    void Clear() { m_AssetLoadList.clear(); }

private:
    struct AssetLoad {
        std::shared_ptr<LoadedAB> bundle;
        std::string name;
        engine::AssetFilter filter;
        std::shared_ptr<engine::AssetRequest> request;
        std::vector<AssetLoadCallBack> callbacks;
    };

    std::vector<std::shared_ptr<AssetLoad>> m_AssetLoadList;
};

}  // namespace rivod
