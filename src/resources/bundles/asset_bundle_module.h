#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "framework/pool/pool_root_type.h"
#include "resources/bundles/asset_loads.h"
#include "resources/bundles/bundle_catalog.h"
#include "resources/bundles/bundle_downloads.h"
#include "resources/bundles/bundle_loads.h"
#include "resources/bundles/loaded_bundles.h"
#include "resources/sprite_config.h"

namespace rivod::engine {
class AudioClip;
class Sprite;
class TextAsset;
}  // namespace rivod::engine

namespace rivod::GameBase {
class GameObjectPool;
}

namespace rivod {

struct AssetOptions {
    /// The reference to hold the bundle under; empty for the root's.
    std::string key;
    engine::AssetFilter filter = nullptr;
    /// When false, the bundle's assets outlive its unloading.
    bool unloadMode = true;
    /// Runs in place of the callback when the bundle can't be opened.
    base::Action<> onBundleFailed;
};

/// Owns every bundle of the game. Names may have any letter case and get their variant here.
///
/// A callback may run before its request returns. It gets null for an asset that is absent or of another kind, and
/// never runs when the bundle can't be opened. Synchronous reads never load a bundle: they need an earlier load.
class AssetBundleModule : public engine::Component {
public:
    /// Empty before the first Initialize.
    static engine::Handle<AssetBundleModule> GetInst();
    /// Makes or resets the module and takes the store's main manifest; without one, it is downloaded from `source`.
    static void Initialize(std::string source, std::string configType);
    /// The language that the player chose, if any.
    static std::optional<std::string> GetSavedLanguageName();

    /// Drops every download and load without a callback, and unloads every bundle.
    void AssetBundleModuleReset();

    const std::shared_ptr<engine::Manifest>& AssetBundleManifestObject() const { return m_catalog.Manifest(); }
    BundleCatalog& Catalog() { return m_catalog; }
    BundleDownloads& Downloads() { return m_downloads; }
    LoadedBundles& Loaded() { return m_loaded; }

    /// Whether a bundle or an asset is being loaded. Downloads don't count.
    bool IsLoadingAB() const { return !m_bundleLoads.IsEmpty() || !m_assetLoads.IsEmpty(); }
    /// False when nothing is loading. Else the listener replaces any earlier one and runs once nothing is.
    bool CheckAndListenLoadFinish(base::Action<> listener);

    /// Without an asset name only the bundle is loaded.
    void LoadAssetBundleAsync(std::string_view bundle, std::string asset, LoadedABType type, AssetLoadCallBack callback,
                              const AssetOptions& options = {});
    /// An empty key adds no reference.
    std::shared_ptr<engine::Asset> LoadAssetBundleSync(std::string_view bundle, std::string_view asset,
                                                       const std::string& key = {});

    // A template, a piece of music and a scene each lie in the bundle of their own name.
    /// `onBundleFailed` runs in place of the callback when the bundle can't be opened.
    void LoadPrefabAsync(const std::string& name, base::Action<engine::Handle<engine::SceneObject>> callback,
                         const std::string& key = {}, base::Action<> onBundleFailed = {});
    engine::Handle<engine::SceneObject> LoadPrefabSync(const std::string& name, const std::string& key = {});
    /// Also calls back, with null, when the bundle can't be opened.
    void LoadBGM(const std::string& name, base::Action<std::shared_ptr<engine::AudioClip>> callback);
    /// Loads the bundle only: the scene can then be loaded by name.
    void LoadSceneAsync(const std::string& scene, base::Action<> callback);
    std::shared_ptr<engine::AudioClip> LoadSE(const std::string& name);
    /// Never calls back for an id that the table lacks. The bundle stays until the next collecting scene switch.
    void LoadSprite(UIConfigTypeEnum type, int id, base::Action<std::shared_ptr<engine::Sprite>> callback,
                    bool unloadMode = true);

    /// "Base/Game_C" is the asset "Game_C.lua.bytes" of the bundle "lua_base". `place` then gets where it lies, as the
    /// packer names it: "lua_base/Game_C.lua".
    std::optional<std::string> LoadLua(std::string_view name, std::string* place = nullptr);
    /// "ui/LanguageType" with ".json" is "LanguageType.json.bytes" of "lua_config_ui".
    std::optional<std::string> LoadConfigBytes(std::string_view name, std::string_view extension);
    /// The same without a byte-order mark.
    std::optional<std::string> LoadConfigString(std::string_view name, std::string_view extension);

    /// Makes or finds the pool of a loaded template. Timelines among its instances prepare their effects.
    std::shared_ptr<GameBase::GameObjectPool> PreloadPrefabSync(const std::string& name, PoolRootType root);

    /// Makes the script, configuration, shader and sound-effect bundles resident, and tells whether all of them loaded.
    engine::Routine PreloadOnStart(base::Action<bool> callback);

    /// Takes one reference back; an empty key is the root's. A bundle that is not loaded is left alone.
    void ReleaseResource(std::string_view bundle, const std::string& key = {});
    // A scene switch with a collection pass calls these two, in this order.
    void ReleaseDependenceOnChangeScene() { m_loaded.ReleaseDependenceOnChangeScene(); }
    void CheckDelayRemoveAB() { m_loaded.CheckDelayRemoveAB(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { AssetBundleModuleReset(); }

    void OnLoadManifestAsset(const std::shared_ptr<LoadedAB>& record);
    void OnResLoadFinish();
    std::shared_ptr<engine::TextAsset> GetTextAsset(std::string_view path, std::string_view extension,
                                                    std::string* place = nullptr);
    /// Gives the remapped name.
    std::string LoadResident(std::string_view bundle);
    void GetLanguageGameSetting();

    BundleCatalog m_catalog;
    LoadedBundles m_loaded{m_catalog};
    BundleLoads m_bundleLoads{m_catalog, m_loaded};
    AssetLoads m_assetLoads;
    BundleDownloads m_downloads;
    base::Action<> m_resLoadFinishAction;
};

}  // namespace rivod
