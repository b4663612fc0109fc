/*
 * Exercises the loading, sharing and unloading of asset bundles on a small set of packages written
 * for each test. Start wires a switchable scene state, builds the packages and fetches the module;
 * Load requests a prefab and runs the loads to their end. Every bundle is held by named keys,
 * either roots such as "_HostRoot" or bundles that depend on it, and the tests follow those keys
 * as they come and go. Unloading depends on the engine's clock and on a scene switch that
 * collects, so tests skip time and call SwitchScenes in a chosen order.
 */
#include "base/files.h"
#include "engine/assets/manifest.h"
#include "engine/assets/template.h"
#include "framework/storage/player_prefs_x.h"
#include "resources/bundle_objects.h"
#include "resources/store/store_paths.h"
#include "support/engine_test.h"
#include "support/resources.h"

namespace rivod {
namespace {

using Object = engine::Handle<engine::SceneObject>;
using testing::ElementsAre;
using testing::IsEmpty;
using enum LoadedABType;

// Stands in for the scene switch: the module asks it whether garbage is being collected, and the
// tests turn the answer on and off.
struct Switch final : SceneSwitchState {
    bool IsGCInThisLoading() override { return collecting; }
    bool collecting = false;
};

/// "knight" wears "armour", which is made of "steel"; "squire" is made of "steel" too.
class BundlesTest : public test::EngineTest {
protected:
    static std::string Holding(const std::string& name, const std::string& inner) {
        // The child's template is given as "bundle:Asset", as in "steel:Steel". Names go into the
        // JSON unescaped and must not contain quotes.
        return R"({"name": ")" + name + R"(", "children": [{"name": "Part", "template": ")" + inner + R"("}]})";
    }

    void Start(int memoryMb = 512) {
        engine::CurrentSettings().memoryMb = memoryMb;
        // The port takes ownership; m_switch is a plain pointer kept for changing the flag.
        engine::Port<SceneSwitchState>::Wire(std::unique_ptr<Switch>(m_switch = new Switch));
        test::StartResources({
            {"bundles/steel/Steel.template", R"({"name": "Steel"})"},
            {"bundles/armour/Armour.template", Holding("Armour", "steel:Steel")},
            {"bundles/knight/Knight.template", Holding("Knight", "armour:Armour")},
            {"bundles/squire/Squire.template", Holding("Squire", "steel:Steel")},
            {"bundles/town/Town.scene", R"({"objects": []})"},
            {"bundles/lua/Main.lua", "main"},
            {"bundles/lua_base/Game_C.lua", "game"},
            {"bundles/lua_config_string.cn/Hint.json", R"("cn")"},
            {"bundles/lua_config_string.en/Hint.json", R"("en")"},
        });
        m_bundles = AssetBundleModule::GetInst();
    }

    // The callback writes to a local variable, so the loads are finished before the function
    // returns. The handle stays empty if the callback was not called.
    Object Load(const std::string& name, const std::string& key = {}) {
        Object loaded;
        m_bundles->LoadPrefabAsync(
            name, [&](Object prefab) { loaded = prefab; }, key);
        test::FinishLoads();
        return loaded;
    }

    bool IsLoaded(const std::string& name) { return m_bundles->Loaded().Find(name) != nullptr; }
    // The names of whatever holds the bundle. It must be loaded, as the result of Find is used
    // unchecked.
    std::vector<std::string> Keys(const std::string& name) { return m_bundles->Loaded().Find(name)->DependenciesBy(); }

    void SwitchScenes() {
        // The flag is set just for these two calls. Roots that end with the scene are released
        // first, so the check that follows can already unload their bundles.
        m_switch->collecting = true;
        m_bundles->ReleaseDependenceOnChangeScene();
        m_bundles->CheckDelayRemoveAB();
        m_switch->collecting = false;
    }

    Switch* m_switch = nullptr;
    engine::Handle<AssetBundleModule> m_bundles;
};

TEST_F(BundlesTest, ThePreloadsServeScriptsAndTablesInThePlayersLanguage) {
    Start();
    EXPECT_EQ(m_bundles->LoadLua("Main"), "main");
    EXPECT_EQ(m_bundles->LoadLua("Base/Game_C.lua"), "game");
    EXPECT_EQ(m_bundles->LoadLua("/Main"), std::nullopt);
    EXPECT_EQ(m_bundles->LoadConfigBytes("string/Hint", ".json"), R"("en")");
    EXPECT_THAT(m_log.Errors(), IsEmpty());

    // A preloaded bundle outlasts a release, a delay and a collecting switch, any of which might
    // have cost an ordinary one its place.
    m_bundles->ReleaseResource("lua");
    engine::Time::Skip(20);
    SwitchScenes();
    EXPECT_TRUE(IsLoaded("lua"));

    // The synchronous call does not load: it serves what is there and logs an error otherwise,
    // which is why the check for an empty error log stands before it.
    EXPECT_FALSE(m_bundles->LoadPrefabSync("Knight"));
    EXPECT_TRUE(m_log.Contains("[LoadAssetBundleSync]must preload before use this method:knight,Knight"));

    // A saved language holds over the device's, and an unknown one takes the table's first row.
    PlayerPrefsX::Set("GameSetting", R"({"LanguageType": "Klingon"})");
    const auto resources = HostFramework::ResourceManager::GetInst();
    // The resources are loaded afresh so that the saved language is taken into account.
    resources->ForgetResourceLoad();
    resources->LoadResource(nullptr);
    ASSERT_TRUE(RunUntil([&] { return resources->ResourceLoadOk(); }));
    EXPECT_EQ(m_bundles->LoadConfigBytes("string/Hint", ".json"), R"("cn")");
}

TEST_F(BundlesTest, TheConfigurationsVariantHoldsOverTheLanguages) {
    BundleCatalog catalog;
    catalog.SetManifest(std::make_shared<engine::Manifest>(
        std::vector<engine::Manifest::Entry>{{"ui.cn", "1"}, {"ui.ios_sp", "2"}, {"ui.en", "3"}, {"shaders", "4"}}));
    // Each case is configuration, language, result. A configuration that matches a variant wins,
    // an empty or unmatched one leaves the choice to the language, and with neither the first
    // entry, ui.cn, is taken. Just that last case logs the ambiguity, hence the count of 1.
    const std::array<std::string, 3> cases[] = {
        {"ios_sp", "cn", "ui.ios_sp"}, {"", "en", "ui.en"}, {"other", "en", "ui.en"}, {"", "", "ui.cn"}};
    for (const auto& [config, language, expected] : cases) {
        catalog.SetConfigVariantName(config);
        catalog.SetLanguageVariantName(language);
        EXPECT_EQ(catalog.RemapVariantName("UI"), expected);
        EXPECT_EQ(catalog.RemapVariantName("Shaders"), "shaders");
    }
    EXPECT_EQ(m_log.Count("Ambigious asset bundle variant"), 1);
}

TEST_F(BundlesTest, RequestsShareOneLoadAndTheListenerHearsTheEnd) {
    Start();
    // Nothing is loading, so the answer is false and the listener is not kept; otherwise it would
    // fail the test later.
    EXPECT_FALSE(m_bundles->CheckAndListenLoadFinish([] { FAIL(); }));
    std::vector<Object> prefabs;
    // The first callback throws, and the two requests after it must still get their prefab.
    m_bundles->LoadPrefabAsync("Knight", [](Object) { throw base::Error("a script's fault"); });
    for (int i = 0; i < 2; ++i) m_bundles->LoadPrefabAsync("Knight", [&](Object prefab) { prefabs.push_back(prefab); });
    std::vector<std::size_t> heard;
    // Noting the number of prefabs at the time of the call shows that the listener runs after both
    // callbacks, and once.
    EXPECT_TRUE(m_bundles->CheckAndListenLoadFinish([&] { heard.push_back(prefabs.size()); }));
    test::FinishLoads();

    EXPECT_THAT(heard, ElementsAre(2));
    EXPECT_EQ(prefabs[0], prefabs[1]);
    // The outer Part comes from the armour and the inner one from the steel, so both levels of
    // dependency were resolved.
    EXPECT_TRUE(InstantiateObject(prefabs[0], "Hero")->GetTransform()->Find("Part/Part"));
    EXPECT_THAT(Keys("armour"), ElementsAre("knight"));

    m_bundles->LoadPrefabAsync("Knight", [&](Object prefab) { prefabs.push_back(prefab); });
    // No frame has run since the request, so the callback was called before LoadPrefabAsync
    // returned.
    EXPECT_EQ(prefabs.size(), 3u) << "a cached asset arrives inside the request";
}

TEST_F(BundlesTest, AnUnusedBundleGoesWithTheFirstCollectionAfterItsDelayAndTakesItsDependenciesAlong) {
    Start();
    const Object knight = Load("Knight");
    // A second load under the same key has to be matched by a second release: after the first,
    // "_HostRoot" still holds the bundle.
    Load("Knight");
    Load("Squire", "_Pool");
    m_bundles->ReleaseResource("Knight");
    EXPECT_THAT(Keys("knight"), ElementsAre("_HostRoot"));
    m_bundles->ReleaseResource("Knight");

    // At 14 the delay has not yet passed, so this switch unloads nothing. The 100 after it are
    // more than enough, but no switch comes with them.
    engine::Time::Skip(14);
    SwitchScenes();
    engine::Time::Skip(100);
    Frames(2);
    EXPECT_TRUE(knight) << "neither an early switch nor time alone unloads it";

    SwitchScenes();
    Frames();
    EXPECT_FALSE(knight);
    EXPECT_FALSE(IsLoaded("armour"));
    // The armour went with the knight and gave up its hold on the steel, which the squire still
    // needs.
    EXPECT_THAT(Keys("steel"), ElementsAre("squire"));

    // With collection already under way, releasing the squire frees it and then the steel within
    // the call, without a delay. The release must name the key used for loading.
    m_switch->collecting = true;
    m_bundles->ReleaseResource("Squire", "_Pool");
    EXPECT_FALSE(IsLoaded("steel"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(BundlesTest, ALargeDeviceDelaysEveryStepAndANewLoadSavesTheBundle) {
    Start(8192);
    const Object squire = Load("Squire");
    m_switch->collecting = true;
    m_bundles->ReleaseResource("Squire");
    // Loading again before the delay has passed cancels the pending removal, so the switch after
    // 16 finds the bundle in use.
    EXPECT_EQ(Load("Squire"), squire);
    engine::Time::Skip(16);
    SwitchScenes();
    EXPECT_TRUE(IsLoaded("squire"));

    m_bundles->ReleaseResource("Squire");
    engine::Time::Skip(16);
    SwitchScenes();
    EXPECT_FALSE(IsLoaded("squire"));
    EXPECT_TRUE(IsLoaded("steel"));
    // The steel's own delay begins when the squire goes, so it takes another 16 and another
    // switch.
    engine::Time::Skip(16);
    SwitchScenes();
    EXPECT_FALSE(IsLoaded("steel"));

    m_bundles->LoadSceneAsync("Town", nullptr);
    test::FinishLoads();
    ASSERT_TRUE(IsLoaded("town"));
    m_bundles->ReleaseResource("Town");
    EXPECT_FALSE(IsLoaded("town")) << "scenes go at once";
}

TEST_F(BundlesTest, ABundleHeldUntilTheSceneChangesIgnoresReleasesAndMayLeaveItsAssets) {
    Start();
    std::shared_ptr<engine::Asset> steel;
    // With unloadMode false, closing the bundle leaves the assets loaded from it alive, as the
    // last check shows.
    m_bundles->LoadAssetBundleAsync("Steel", "Steel", RELEASE_ROOT_ON_CHANGE_SCENE,
                                    [&](const auto& asset) { steel = asset; }, {.unloadMode = false});
    test::FinishLoads();
    // This kind of hold ends with the scene, so the release changes nothing.
    m_bundles->ReleaseResource("Steel");
    EXPECT_THAT(Keys("steel"), ElementsAre("_HostRoot"));
    SwitchScenes();
    EXPECT_FALSE(IsLoaded("steel"));
    EXPECT_TRUE(engine::IsAlive(steel));
}

TEST_F(BundlesTest, ALoadFailsCleanlyWhenAFileIsDamagedOrTheManifestHasACycle) {
    Start();
    // The file is overwritten after Start and before the first request, so the damage is met while
    // loading the knight's dependency.
    base::WriteFileAtomically(store::PackageFile("armour"), "damaged");
    m_bundles->LoadPrefabAsync("Knight", [](Object) { FAIL(); });
    bool musicAnswered = false;
    // Failed music still answers, with an empty clip, whereas the callback of a failed prefab is
    // not called.
    m_bundles->LoadBGM("missing", [&](const auto& clip) { musicAnswered = !clip; });
    test::FinishLoads();
    EXPECT_TRUE(musicAnswered);
    EXPECT_TRUE(m_log.Contains("[UpdateAssetBundleLoad] asset:knight"));
    EXPECT_FALSE(IsLoaded("knight"));
    // The steel itself loaded well and is still there, but the failed armour must not go on
    // holding it.
    EXPECT_THAT(Keys("steel"), IsEmpty());

    // The knight and the squire need each other, and the third name leads out of the bundle
    // directory. Each must end in a logged error instead of endless waiting.
    m_bundles->Catalog().SetManifest(std::make_shared<engine::Manifest>(std::vector<engine::Manifest::Entry>{
        {"knight", "1", {"squire"}}, {"squire", "2", {"knight"}}, {"../builtin", "3"}}));
    for (const char* name : {"Knight", "../builtin"}) m_bundles->LoadPrefabAsync(name, [](Object) { FAIL(); });
    test::FinishLoads();
    EXPECT_TRUE(m_log.Contains("dependency cycle"));
    EXPECT_TRUE(m_log.Contains("is refused"));
    EXPECT_FALSE(IsLoaded("squire"));
}

TEST_F(BundlesTest, ACallbackMayResetTheModule) {
    Start();
    // The knight waits for its armour, so the reset always comes while its load is pending, whatever the workers do.
    m_bundles->LoadAssetBundleAsync("armour", {}, UNLOAD_BY_DEPENDENCES,
                                    [&](const auto&) { m_bundles->AssetBundleModuleReset(); });
    m_bundles->LoadPrefabAsync(
        "Knight", [](Object) { FAIL(); }, {}, [] { FAIL(); });
    test::FinishLoads();
    // Work begun before the reset may still be running. Once it has ended and two more frames have
    // passed, no bundle may be left open.
    ASSERT_TRUE(RunUntil([] { return engine::BusyToken::Count() == 0; }));
    Frames(2);
    EXPECT_THAT(engine::Bundle::AllOpen(), IsEmpty());
}

TEST(BundleNames, AreShortened) {
    EXPECT_EQ(FullABNameToShortABName("ui/panels/login.host3d"), "login");
    EXPECT_EQ(FullABNameToShortABName("login"), "login");
    // The dot in the directory "Res.x" must not be taken for the start of the extension.
    EXPECT_EQ(FullAssetNameToShortAssetName("Assets/Res.x/icon.png"), "icon");
}

}  // namespace
}  // namespace rivod
