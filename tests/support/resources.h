#pragma once

#include <gtest/gtest.h>

#include "engine/assets/packer.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/ports.h"
#include "resources/resource_manager.h"
#include "resources/store/bundle_sources.h"
#include "resources/wiring.h"

namespace rivod::test {

/// Adds the bundles without which no start-up ends, and a table of languages: English is the variant "en".
inline engine::FileMap WithStartBundles(engine::FileMap sources) {
    for (const std::string bundle :
         {"lua_config_client", "lua_config_normal", "lua_config_proto", "lua_config_string", "shaders", "audiose"}) {
        const auto next = sources.lower_bound("bundles/" + bundle);
        if (next == sources.end() || !next->first.starts_with("bundles/" + bundle)) {
            sources["bundles/" + bundle + "/empty.txt"] = "";
        }
    }
    sources.try_emplace(
        "bundles/lua_config_ui/LanguageType.json",
        R"({"id": [1, 2], "language_name": ["ChineseSimplified", "English"], "variant_name": ["cn", "en"]})");
    return sources;
}

/// Runs frames until no bundle or asset is being loaded.
inline void FinishLoads() {
    for (int frame = 0; AssetBundleModule::GetInst()->IsLoadingAB(); ++frame) {
        ASSERT_LT(frame, 30'000) << "the loads never end";
        if (engine::BusyToken::Count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Runtime::Current().Step(0.001);
    }
}

/// The bundle start-up without a launch: everything is read from the package.
class PackageStartUp final : public ResourceStartUp {
    void Run(base::Action<> onLoaded) override {
        BundleSources::Current().UsePackageOnly();
        AssetBundleModule::Initialize(engine::Application::StreamingAssetsPath(), "");
        const auto bundles = AssetBundleModule::GetInst();
        bundles->StartRoutine(bundles->PreloadOnStart([onLoaded](bool complete) {
            if (complete) onLoaded();
        }));
    }
    void OfferDownloadRetry(base::Action<>) override {}
};

/// Gives an EngineTest a working resource facade. Sources go by paths such as "builtin/UIPrefab/Box.template",
/// "bundles/hero/Hero.template", "bundles/lua/Main.lua" or "bundles/lua_config_ui/AudioConfig.json". They are packed
/// into a package on disk, whose resident bundles are loaded when this returns; the framework's content ports are
/// wired.
/// `damaged` holds files by their paths in packed bundles, such as "lua_config_ui/UIPanelConfig.json.bytes", laid into
/// them after packing, since the packer would refuse them.
inline void StartResources(const engine::FileMap& sources, const engine::FileMap& damaged = {}) {
    engine::Settings& settings = engine::CurrentSettings();
    settings.packageFolder = settings.dataFolder / "package";
    const engine::PackedContent packed(WithStartBundles(sources));
    engine::FileMap package = packed.Package(engine::Application::PlatformName());
    for (const auto& [path, bytes] : damaged) {
        const std::string bundle = engine::Application::PlatformName() + "/" + path.substr(0, path.find('/'));
        engine::FileMap files = engine::ReadZip(package.at(bundle));
        files[path.substr(path.find('/') + 1)] = bytes;
        package[bundle] = engine::WriteZip(files);
    }
    engine::WriteFiles(settings.packageFolder, package);
    engine::Bundle::Open(settings.packageFolder / "builtin");

    WireResourcesIntoFramework();
    engine::Port<ResourceStartUp>::Wire(std::make_unique<PackageStartUp>());
    const auto resources = HostFramework::ResourceManager::GetInst();
    resources->LoadResource(nullptr);
    for (int round = 0; !resources->ResourceLoadOk(); ++round) {
        ASSERT_LT(round, 20) << "the start-up never ends";
        FinishLoads();
        engine::Runtime::Current().Step(0.001);
    }
}

}  // namespace rivod::test
