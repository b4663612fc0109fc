#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/core/asset.h"
#include "engine/core/routine.h"

namespace rivod::engine {

/// Picks assets by class; null takes any.
using AssetFilter = bool (*)(const Asset&);

template <class T>
bool IsKind(const Asset& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
}

class Bundle;

/// A bundle being opened on a worker.
class BundleRequest : public Operation {
public:
    /// Finishes on the spot when it has to. Null when the file is no bundle. The bundle is open only from this call
    /// on, so a request that is dropped leaves nothing behind.
    virtual std::shared_ptr<Bundle> Result() = 0;
};

/// Assets being loaded. It finishes in a later frame, even when its bundle is unloaded meanwhile.
class AssetRequest : public Operation {
public:
    /// Finishes on the spot when it has to. Empty when nothing was found.
    virtual const std::vector<std::shared_ptr<Asset>>& All() = 0;
    /// The first, or null.
    std::shared_ptr<Asset> Result() { return All().empty() ? nullptr : All().front(); }
};

/// An archive of assets. It stays open, and serves other bundles' references to it, until Unload.
///
/// Names ignore case, and may be a path in the bundle or a file name, with or without its last extension.
/// An asset is made once and shared; bad content is logged and gives none.
class Bundle {
public:
    /// Null, and a logged error, for bad bytes or a missing file.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    static std::shared_ptr<Bundle> FromMemory(std::string bytes);
    static std::shared_ptr<BundleRequest> OpenAsync(const std::filesystem::path& file);
    static std::vector<std::shared_ptr<Bundle>> AllOpen();

    virtual ~Bundle() = default;

    /// With its variant: "strings.en".
    virtual const std::string& Name() const = 0;
    virtual bool HoldsScenes() const = 0;
    virtual std::vector<std::string> AssetNames() const = 0;
    virtual std::vector<std::string> SceneNames() const = 0;
    virtual bool Contains(std::string_view name) const = 0;

    virtual std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetFilter filter = nullptr) = 0;
    virtual std::vector<std::shared_ptr<Asset>> LoadAll(AssetFilter filter = nullptr) = 0;
    virtual std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, AssetFilter filter = nullptr) = 0;
    virtual std::shared_ptr<AssetRequest> LoadAllAsync(AssetFilter filter = nullptr) = 0;

    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(LoadAsset(name, &IsKind<T>));
    }

    /// Closes the bundle, and either destroys the assets loaded from it or leaves them usable.
    virtual void Unload(bool destroyAssets) = 0;
    virtual bool IsOpen() const = 0;
};

/// Frees the loaded assets that nothing holds, in the next frame.
std::shared_ptr<Operation> UnloadUnusedAssets();

/// The package's own resources: the bundle "builtin", whose assets go by path, such as "Material/DefaultGray".
namespace builtin {

std::shared_ptr<Asset> LoadAsset(std::string_view path, AssetFilter filter = nullptr);
std::shared_ptr<AssetRequest> LoadAssetAsync(std::string path, AssetFilter filter = nullptr);
std::vector<std::shared_ptr<Asset>> LoadFolder(std::string_view folder, AssetFilter filter = nullptr);

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(path, &IsKind<T>));
}

/// The package's "project.json", in which each area finds its own key ("layers", "sortingLayers"); null without one.
const base::Json& Project();

}  // namespace builtin

}  // namespace rivod::engine
