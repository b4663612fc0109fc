/*
 * Answers the framework's two ports, GameContent and GameResources, by passing their calls on to
 * ResourceManager and AssetBundleModule. WireResourcesIntoFramework installs both adapters and has
 * to run before the framework uses the ports. The adapters have no fields: where the bundle
 * module's instance is needed, it is fetched anew on each call, so a module that comes or goes
 * later is noticed.
 */
#include "resources/wiring.h"

#include "engine/core/port.h"
#include "framework/ports.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

using HostFramework::ResourceManager;

// The methods that need the bundle module's instance work without one: loads then give nothing or
// null, and releases do nothing.
class BundleContent final : public GameContent {
    std::optional<std::string> LoadLuaFile(const std::string& name) override {
        return ResourceManager::LoadLuaFile(name);
    }
    std::optional<script::ScriptText> LoadLuaScript(const std::string& name) override {
        const auto bundles = AssetBundleModule::GetInst();
        std::string place;
        // `place` goes into the same call as the name, so that the script text and its origin
        // belong together.
        std::optional<std::string> text = bundles ? bundles->LoadLua(name, &place) : std::nullopt;
        if (!text) return std::nullopt;
        return script::ScriptText(std::move(*text), std::move(place));
    }
    std::optional<std::string> LoadMultiVersionConfigBytes(const std::string& name) override {
        return ResourceManager::LoadMultiVersionConfigBytes(name);
    }
    std::optional<std::string> LoadMultiLngConfigBytes(const std::string& name) override {
        return ResourceManager::LoadMultiLngConfigBytes(name);
    }
    std::optional<std::string> SavedLanguageName() override { return AssetBundleModule::GetSavedLanguageName(); }

    engine::Handle<engine::SceneObject> LoadTemplate(const std::string& name, const std::string& key) override {
        const auto bundles = AssetBundleModule::GetInst();
        return bundles ? bundles->LoadPrefabSync(name, key) : nullptr;
    }
    // A release that comes when there is no module is ignored, so callers need no check of their
    // own.
    void ReleaseTemplate(const std::string& name, const std::string& key) override {
        if (const auto bundles = AssetBundleModule::GetInst()) bundles->ReleaseResource(name, key);
    }

    std::shared_ptr<engine::AudioClip> LoadSE(const std::string& name) override {
        const auto bundles = AssetBundleModule::GetInst();
        return bundles ? bundles->LoadSE(name) : nullptr;
    }
    void LoadBGM(const std::string& name, base::Action<std::shared_ptr<engine::AudioClip>> onLoaded) override {
        const auto bundles = AssetBundleModule::GetInst();
        // Without a module the callback still runs, with null and before this method returns.
        // Callers must therefore be ready for it during the call, and none is left waiting.
        if (!bundles) return onLoaded(nullptr);
        bundles->LoadBGM(name, std::move(onLoaded));
    }
    // Sounds are released by name alone: the empty key goes down the same way as a template's,
    // including the check for a module.
    void ReleaseBGM(const std::string& name) override { ReleaseTemplate(name, {}); }
};

// Starting the load and asking for its result go to ResourceManager. The bundle module is optional
// here: without one IsLoadingAB gives false and ResetBundles does nothing. Resetting the bundles
// and resetting the facade are separate calls, whose order is up to the caller.
class BundleLifetime final : public GameResources {
    bool IsResourceLoadOk() override { return ResourceManager::GetInst()->ResourceLoadOk(); }
    void LoadResource(base::Action<> onLoaded) override {
        ResourceManager::GetInst()->LoadResource(std::move(onLoaded));
    }
    bool IsLoadingAB() override {
        const auto bundles = AssetBundleModule::GetInst();
        return bundles && bundles->IsLoadingAB();
    }
    void ResetBundles() override {
        if (const auto bundles = AssetBundleModule::GetInst()) bundles->AssetBundleModuleReset();
    }
    void ResetResourceFacade() override { ResourceManager::Reset(); }
};

}  // namespace

// The ports are handed owning pointers, so nothing here has to keep the adapters alive.
void WireResourcesIntoFramework() {
    engine::Port<GameContent>::Wire(std::make_unique<BundleContent>());
    engine::Port<GameResources>::Wire(std::make_unique<BundleLifetime>());
}

}  // namespace rivod
