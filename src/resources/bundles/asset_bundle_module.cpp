/*
 * Serves assets out of bundles through one component that survives scene changes. A request maps
 * its bundle name to the current variant, loads the bundle and then takes the asset from the
 * bundle's record; the synchronous calls load no bundle and depend on an earlier preload. OnUpdate
 * advances downloads, bundle loads and asset loads, in that order, and tells a waiting listener
 * when nothing is left. Initialize has to come first, and PreloadOnStart needs the manifest that
 * it sets or downloads.
 */
#include "resources/bundles/asset_bundle_module.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/manifest.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/device.h"
#include "engine/render/sprite.h"
#include "framework/config/config_table.h"
#include "framework/config/json_manager.h"
#include "framework/device/device_tool.h"
#include "framework/game/game_manager.h"
#include "framework/lua/lua_manager.h"
#include "framework/pool/pool_module.h"
#include "resources/game_setting.h"
#include "resources/ports.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

using Asset = std::shared_ptr<engine::Asset>;
using enum LoadedABType;

// Kept apart from the component, so that static calls can reach the instance. The language is a
// cache that a reset drops.
struct BundleModule {
    engine::Handle<AssetBundleModule> instance;
    std::optional<std::string> savedLanguageName;
};

// Handed to the pool by PreloadPrefabSync; without a registered stage it does nothing.
void InitializeTimeLineSync(engine::Handle<engine::SceneObject> instance) {
    if (auto* stage = engine::Port<PoolStage>::Find()) stage->PreloadTimeLine(instance);
}

/// That of the language's first row, else that of the table's first row.
std::string VariantOfLanguage(std::string_view table, const std::string& language) {
    std::optional<std::string> variant;
    for (const ConfigRow& row : JsonManager::ParseConfigRows(table)) {
        if (row.Get("language_name") == language) return row.Get("variant_name");
        // Only the first row is remembered: with rows for en and de, in that order, a request for
        // fr gets the variant of en.
        if (!variant) variant = row.Get("variant_name");
    }
    // A table without rows gives an empty string, which GetLanguageGameSetting takes as not found.
    return variant.value_or("");
}

}  // namespace

RIVOD_COMPONENT(AssetBundleModule, "AssetBundleModule");

engine::Handle<AssetBundleModule> AssetBundleModule::GetInst() {
    return engine::Service<BundleModule>().instance;
}

// May be called again: the component is created once, and a later call resets it and gives it the
// new source and variant.
void AssetBundleModule::Initialize(std::string source, std::string configType) {
    auto& module = engine::Service<BundleModule>().instance;
    if (!module) {
        const auto object = engine::SceneObject::Create("AssetBundleModule");
        module = object->AddComponent<AssetBundleModule>();
        engine::KeepAcrossLoads(object);
        base::Log("[AssetBundleModule.Initialize]Initialize instance");
    }
    // Comes before the settings below because it resets the catalog's variants, and the config
    // variant has to be set after that.
    module->AssetBundleModuleReset();
    module->m_downloads.SetSourceAssetBundleURL(std::move(source));
    module->m_catalog.SetManifest(BundleSources::Current().GetMainBundleManifest());
    if (configType.empty()) base::LogWarning("[AssetBundleModule.Initialize]config type is empty");
    module->m_catalog.SetConfigVariantName(std::move(configType));
    module->m_loaded.SetReleaseMode(DeviceTool::MemoryLevel() == DeviceLevel::High
                                        ? AssetBundleReleaseMode::DELAY
                                        : AssetBundleReleaseMode::IMMEDIATELY);
    // Starts a chain when no manifest is at hand: the download ends in manifestSaved, which loads
    // the bundle, and OnLoadManifestAsset then gives its manifest to the catalog.
    if (!module->AssetBundleManifestObject()) module->m_downloads.DownLoadAssetBundle(store::PlatformName());
}

void AssetBundleModule::OnCreate() {
    m_downloads.manifestSaved = [this] {
        m_bundleLoads.LoadAssetBundle(store::NewName(store::PlatformName()), {}, RESIDENT,
                                      [this](const auto& record) { OnLoadManifestAsset(record); });
    };
}

void AssetBundleModule::OnLoadManifestAsset(const std::shared_ptr<LoadedAB>& record) {
    // A failed load leaves the catalog with the manifest it had.
    if (!record) return;
    // The manifest outlives a reset.
    record->KeepAssetsOnUnload();
    m_catalog.SetManifest(std::dynamic_pointer_cast<engine::Manifest>(record->GetAsset(store::kManifestAsset)));
}

void AssetBundleModule::AssetBundleModuleReset() {
    m_downloads.Clear();
    m_bundleLoads.Clear();
    m_assetLoads.Clear();
    m_loaded.Clear();
    m_catalog.ResetVariants();
    // The next GetSavedLanguageName then reads the settings file again.
    if (auto* module = engine::FindService<BundleModule>()) module->savedLanguageName.reset();
}

void AssetBundleModule::OnUpdate() {
    m_downloads.UpdateDownload();
    // Bundles go before assets, so an asset whose bundle arrives in this frame can start loading
    // in the same frame.
    if (!m_bundleLoads.IsEmpty()) {
        m_bundleLoads.UpdateAssetBundleLoad();
        OnResLoadFinish();
    }
    if (!m_assetLoads.IsEmpty()) {
        m_assetLoads.UpdateAssetLoad();
        OnResLoadFinish();
    }
}

// The listener is kept only while something is loading. On false it is dropped uncalled, and the
// caller goes on by itself. There is one slot, so a later listener replaces an earlier one.
bool AssetBundleModule::CheckAndListenLoadFinish(base::Action<> listener) {
    if (IsLoadingAB()) m_resLoadFinishAction = std::move(listener);
    return IsLoadingAB();
}

void AssetBundleModule::OnResLoadFinish() {
    // The slot is emptied before the call, so a listener runs once and may register another from
    // within.
    if (!IsLoadingAB()) base::Guarded(std::exchange(m_resLoadFinishAction, nullptr));
}

void AssetBundleModule::LoadAssetBundleAsync(std::string_view bundle, std::string asset, LoadedABType type,
                                             AssetLoadCallBack callback, const AssetOptions& options) {
    // The second stage, run when the bundle is there or has failed. It may run long after this
    // call has returned, so it holds copies of the name, the callback and the options.
    const auto assetStep = [this, asset = std::move(asset), callback = std::move(callback),
                            options](const std::shared_ptr<LoadedAB>& record) {
        // A failed bundle is reported here alone; the asset callback isn't called.
        if (!record) return options.onBundleFailed();
        // The mark is set on the shared record, so it holds for the bundle's other users as well.
        if (!options.unloadMode) record->KeepAssetsOnUnload();
        // An empty name asks for the bundle alone, as LoadSceneAsync does. The null that the
        // callback gets is then no failure.
        if (asset.empty()) {
            callback(nullptr);
        } else if (callback) {
            m_assetLoads.Load(record, asset, options.filter, callback);
        }
    };
    // The key names the user that refers to the bundle. Without one the root reference is used,
    // which ReleaseResource removes when it is called without a key.
    m_bundleLoads.LoadAssetBundle(m_catalog.RemapVariantName(bundle),
                                  options.key.empty() ? kRootReference : options.key, type, assetStep);
}

Asset AssetBundleModule::LoadAssetBundleSync(std::string_view bundle, std::string_view asset, const std::string& key) {
    const std::string name = m_catalog.RemapVariantName(bundle);
    if (const auto record = m_loaded.GetLoadedAssetBundle(name, key)) return record->GetAsset(asset);
    // A miss means that the caller skipped the preload, so the script trace is logged to show
    // where the call came from.
    base::LogError("[LoadAssetBundleSync]must preload before use this method:{0},{1}", name, asset);
    HostFramework::LuaManager::LogScriptTrace(base::LogLevel::Warning);
    return nullptr;
}

void AssetBundleModule::ReleaseResource(std::string_view bundle, const std::string& key) {
    // Releasing a bundle that isn't loaded does nothing. Otherwise only the references under this
    // key go, so it must be the key that was given at loading.
    if (const auto record = m_loaded.GetLoadedAssetBundle(m_catalog.RemapVariantName(bundle), {})) {
        record->RemoveDependenciesBy(key.empty() ? kRootReference : key);
    }
}

void AssetBundleModule::LoadPrefabAsync(const std::string& name,
                                        base::Action<engine::Handle<engine::SceneObject>> callback,
                                        const std::string& key, base::Action<> onBundleFailed) {
    // A prefab and its bundle share one name. If the bundle fails, the caller hears of it only
    // through onBundleFailed.
    LoadAssetBundleAsync(name, name, UNLOAD_BY_DEPENDENCES,
                         [callback](const Asset& asset) { callback(engine::RootOf(asset)); },
                         {.key = key, .onBundleFailed = std::move(onBundleFailed)});
}

engine::Handle<engine::SceneObject> AssetBundleModule::LoadPrefabSync(const std::string& name, const std::string& key) {
    return engine::RootOf(LoadAssetBundleSync(name, name, key));
}

void AssetBundleModule::LoadBGM(const std::string& name, base::Action<std::shared_ptr<engine::AudioClip>> callback) {
    const auto onLoaded = [callback](const Asset& asset) {
        callback(std::dynamic_pointer_cast<engine::AudioClip>(asset));
    };
    // A failed bundle would otherwise skip the callback, so it is turned into a null clip.
    LoadAssetBundleAsync(name, name, UNLOAD_BY_DEPENDENCES, onLoaded,
                         {.onBundleFailed = [callback] { callback(nullptr); }});
}

void AssetBundleModule::LoadSceneAsync(const std::string& scene, base::Action<> callback) {
    // Brings in the scene's bundle without an asset; entering the scene is left to the callback.
    LoadAssetBundleAsync(scene, {}, UNLOAD_BY_DEPENDENCES, [callback](const Asset&) { callback(); });
}

std::shared_ptr<engine::AudioClip> AssetBundleModule::LoadSE(const std::string& name) {
    // Depends on the resident bundle that PreloadOnStart requests; until it is loaded, this logs
    // an error and gives null.
    return std::dynamic_pointer_cast<engine::AudioClip>(LoadAssetBundleSync("audiose", name));
}

void AssetBundleModule::LoadSprite(UIConfigTypeEnum type, int id,
                                   base::Action<std::shared_ptr<engine::Sprite>> callback, bool unloadMode) {
    auto* interface = engine::Port<ResourceInterface>::Find();
    const auto config = interface ? interface->GetUIConfig(type, id) : std::nullopt;
    // Without a registered port or an entry for the id, the callback is never called.
    if (!config) return;
    const std::string bundle = base::ToLower(config->ABName);
    const auto onLoaded = [bundle, name = config->AssetName, callback](const Asset& asset) {
        if (!asset) base::LogError("[LoadSprite] sprite load error:{0},{1}", bundle, name);
        callback(std::dynamic_pointer_cast<engine::Sprite>(asset));
    };
    LoadAssetBundleAsync(bundle, config->AssetName, RELEASE_ROOT_ON_CHANGE_SCENE, onLoaded,
                         {.filter = &engine::IsKind<engine::Sprite>, .unloadMode = unloadMode});
}

std::shared_ptr<engine::TextAsset> AssetBundleModule::GetTextAsset(std::string_view path, std::string_view extension,
                                                                   std::string* place) {
    // The folders name the bundle and the file names the asset: "Config/ui/LanguageType" with
    // ".json" asks "Lua_Config_ui" for "LanguageType.json.bytes". A path without folders stays in
    // "Lua".
    std::string bundle = "Lua";
    if (const std::size_t slash = path.rfind('/'); slash != path.npos && slash > 0) {
        bundle += "_" + base::Replace(path.substr(0, slash), "/", "_");
        path.remove_prefix(slash + 1);
    }
    // An extension that is already there isn't added twice: "main" and "main.lua" both ask for
    // "main.lua.bytes".
    const std::string asset = base::Format("{0}{1}.bytes", path, path.ends_with(extension) ? "" : extension);
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(LoadAssetBundleSync(bundle, asset));
    // The asset is named after its file, less the ".bytes" that the packer added.
    if (text && place) *place = base::Format("{0}/{1}", m_catalog.RemapVariantName(bundle), text->Name());
    return text;
}

std::optional<std::string> AssetBundleModule::LoadLua(std::string_view name, std::string* place) {
    const auto text = GetTextAsset(name, ".lua", place);
    return text ? std::optional(text->Bytes()) : std::nullopt;
}

std::optional<std::string> AssetBundleModule::LoadConfigBytes(std::string_view name, std::string_view extension) {
    const auto text = GetTextAsset("Config/" + std::string(name), extension);
    return text ? std::optional(text->Bytes()) : std::nullopt;
}

std::optional<std::string> AssetBundleModule::LoadConfigString(std::string_view name, std::string_view extension) {
    const auto bytes = LoadConfigBytes(name, extension);
    // Only the string form loses the byte order mark; LoadConfigBytes hands the content on as it
    // is stored.
    return bytes ? std::optional<std::string>(base::WithoutByteOrderMark(*bytes)) : std::nullopt;
}

std::shared_ptr<GameBase::GameObjectPool> AssetBundleModule::PreloadPrefabSync(const std::string& name,
                                                                               PoolRootType root) {
    const auto pools = HostFramework::GameManager::Module<GameBase::PoolModule>();
    if (!pools) return nullptr;
    // Stays empty when no stage is registered. With one, each root type other than ACTOR gets the
    // skill root.
    engine::Handle<engine::SceneObject> parent;
    if (auto* stage = engine::Port<PoolStage>::Find()) {
        parent = root == PoolRootType::ACTOR ? stage->GetActorRoot() : stage->GetSkillRoot();
    }
    return pools->CreatePool(name, {}, 1, false, parent, &InitializeTimeLineSync);
}

// Gives back the variant's name, because the load is requested under that name and IsPending and
// Find must be asked for the same one.
std::string AssetBundleModule::LoadResident(std::string_view bundle) {
    std::string name = m_catalog.RemapVariantName(bundle);
    m_bundleLoads.LoadAssetBundle(name, kRootReference, RESIDENT, nullptr);
    return name;
}

// The callback is taken by value, so the routine owns it across its waits. It gets false when one
// of the requested bundles didn't load.
engine::Routine AssetBundleModule::PreloadOnStart(const base::Action<bool> callback) {
    static constexpr std::array kConfigBundles{"lua_config_client", "lua_config_normal", "lua_config_proto",
                                               "lua_config_ui"};
    // The caller's component runs this routine, and may outlive the module.
    const engine::Handle self(this);

    std::vector<std::string> requested;
    // The manifest lists the bundles to load, so it has to be in the catalog before this routine
    // starts.
    for (const std::string& bundle : base::Require(AssetBundleManifestObject()).AllBundles()) {
        // Config bundles are left out here because they are requested below in a fixed order.
        if (base::Contains(bundle, "lua") && !base::Contains(bundle, "lua_config"))
            requested.push_back(LoadResident(bundle));
    }
    requested.push_back(LoadResident("shaders"));
    requested.push_back(LoadResident("audiose"));
    // One at a time, each awaited before the next is requested. After the loop "lua_config_ui" is
    // no longer pending.
    for (const char* bundle : kConfigBundles) {
        requested.push_back(LoadResident(bundle));
        while (self->m_bundleLoads.IsPending(requested.back())) co_await engine::NextFrame{};
    }
    // Has to stand between its neighbours: it reads the language table from "lua_config_ui", and
    // it sets the language variant before the string bundle's name is mapped.
    base::Guarded([this] { GetLanguageGameSetting(); });
    requested.push_back(LoadResident("lua_config_string"));

    bool complete = true;
    for (const std::string& bundle : requested) {
        while (self->m_bundleLoads.IsPending(bundle)) co_await engine::NextFrame{};
        // A failed load is no longer pending either, so Find tells the two apart. After a miss the
        // remaining bundles are still awaited.
        complete = complete && m_loaded.Find(bundle);
    }
    callback(complete);
}

std::optional<std::string> AssetBundleModule::GetSavedLanguageName() {
    auto& saved = engine::Service<BundleModule>().savedLanguageName;
    // An empty name counts as not yet read, so the file is tried again on each call until it gives
    // one.
    if ((!saved || saved->empty()) && GameSetting::Exists()) {
        base::Guarded([&] {
            const base::Json setting = GameSetting::Read();
            // A setting that is absent or isn't a string leaves the cache as it was, and the
            // result may then be none.
            if (const base::Json* language = setting.Find("LanguageType"); language && language->IsString()) {
                saved = language->AsString();
            }
        });
    }
    return saved;
}

void AssetBundleModule::GetLanguageGameSetting() {
    const auto table = LoadConfigBytes("ui/LanguageType", ".json");
    // A saved choice goes before the device's own language.
    const std::string language = GetSavedLanguageName().value_or(engine::Device::Language());
    const std::string variant = table ? VariantOfLanguage(*table, language) : "";
    // A missing table and one without rows both end here, and the catalog keeps the language
    // variant it had.
    if (variant.empty()) return base::LogError("Can't find language Variant");
    m_catalog.SetLanguageVariantName(variant);
}

}  // namespace rivod
