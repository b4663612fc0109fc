/*
 * Loads assets out of opened bundles: a request joins a pending load of the same bundle, name and
 * filter, is answered from the bundle's cache, or starts a load that UpdateAssetLoad polls and
 * caches when done.
 */
#include "resources/bundles/asset_loads.h"

#include "base/log.h"

namespace rivod {

void AssetLoads::Load(const std::shared_ptr<LoadedAB>& bundle, const std::string& name, engine::AssetFilter filter,
                      AssetLoadCallBack callback) {
    for (const auto& load : m_AssetLoadList) {
        if (load->bundle == bundle && load->filter == filter && load->name == name) {
            return load->callbacks.push_back(std::move(callback));
        }
    }
    if (const auto cached = bundle->FindCached(name, filter)) return callback(cached);
    m_AssetLoadList.push_back(std::make_shared<AssetLoad>(
        AssetLoad{bundle, name, filter, bundle->GetAssetAsync(name, filter), {std::move(callback)}}));
}

void AssetLoads::UpdateAssetLoad() {
    // Callbacks may add loads, which wait for the next pass, or clear the list.
    for (const auto& load : std::vector(m_AssetLoadList)) {
        // Erasing nothing means that a callback earlier in this pass cleared the list, so this
        // load is dropped without calling back.
        if (!load->request->IsDone() || std::erase(m_AssetLoadList, load) == 0) continue;
        const auto asset = load->request->Result();
        load->bundle->CacheAsset(load->name, asset);
        for (const AssetLoadCallBack& callback : load->callbacks) base::Guarded([&] { callback(asset); });
    }
}

}  // namespace rivod
