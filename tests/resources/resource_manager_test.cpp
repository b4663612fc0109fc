/*
 * Exercises the resource facade on a handful of tiny bundles: loading, counting and releasing
 * prefabs, pools, actors, sprites and configuration texts. The fixture starts the resources and
 * wires three small port implementations that leave visible traces, such as a tag or a name. A
 * load is requested first and completed by FinishLoads, after which a test looks at the callbacks,
 * the log and the names that still hold a bundle. The load count of a prefab name and the
 * references on its bundle are separate, and several tests turn on that difference.
 */
#include "base/files.h"
#include "base/md5.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/facade/facade.h"
#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"
#include "resources/config_file_class.h"
#include "support/engine_test.h"
#include "support/resources.h"

namespace rivod {
namespace {

using GameBase::PoolCtrl;
using HostFramework::ResourceManager;
using Object = engine::Handle<engine::SceneObject>;
using Pool = std::shared_ptr<GameBase::GameObjectPool>;
using testing::ElementsAre;
using testing::IsEmpty;

// PreloadTimeLine leaves a tag on the instance, by which a test sees that a pool had its new
// object prepared.
struct Stage final : PoolStage {
    Object GetActorRoot() override { return actors; }
    Object GetSkillRoot() override { return skills; }
    void PreloadTimeLine(Object instance) override { instance->SetTag("prepared"); }

    Object actors = engine::SceneObject::Create("ActorRoot");
    Object skills = engine::SceneObject::Create("SkillRoot");
};

// Formation and force become the object's name, so 3 and 2 give one object called "3/2", and its
// path below the root reads ActorRoot/3/2.
struct Actors final : ActorSetUp {
    engine::Handle<PoolCtrl> GetOrAddActor(Object model) override { return model->GetOrAddComponent<PoolCtrl>(); }
    void Initialize(engine::Handle<PoolCtrl> actor, int formation, int force) override {
        actor->Initialize();
        actor->Object()->SetName(base::Format("{0}/{1}", formation, force));
    }
};

// Covers the three outcomes of a table lookup: id 0 has no row, id 1 names a sprite that exists,
// and any other id names one that its bundle lacks.
struct Sprites final : ResourceInterface {
    void LoadUIConfig() override {}
    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum, int id) override {
        return id == 0 ? std::nullopt : std::optional(UIABConfigClass{"Icons", id == 1 ? "coin" : "absent"});
    }
    void SetWaiting(bool) override {}
    void AskToRetry(const std::string&, base::Action<bool>) override {}
};

class Facade : public test::EngineTest {
protected:
    Facade() {
        // The bundle "empty" has no template, for a load that finds its bundle but no prefab.
        // Table.json starts with a UTF-8 byte order mark, which must be gone from the text and
        // from its digest.
        test::StartResources({{"bundles/hero/Hero.template", "{}"},
                              {"bundles/ui_bag_panel/UI_Bag_Panel.template", "{}"},
                              {"bundles/empty/note.txt", ""},
                              {"bundles/icons/coin.png", engine::Texture2D(1, 1).EncodePng()},
                              {"bundles/lua_config_normal/Table.json", "\xEF\xBB\xBF{\"id\": []}"}});
        engine::Port<PoolStage>::Wire(std::make_unique<Stage>());
        engine::Port<ActorSetUp>::Wire(std::make_unique<Actors>());
        engine::Port<ResourceInterface>::Wire(std::make_unique<Sprites>());
        // The manager is disabled, so that it starts no scripts.
        engine::SceneObject::Create("GameManager");
        AppFacade::Instance().AddManager<HostFramework::GameManager>("GameManager")->SetEnabled(false);
    }

    // Gives the names that hold a bundle. The bundle is looked up by its lower-case name and
    // dereferenced unchecked, so it must be loaded; one that was loaded and released can still be
    // asked for.
    static std::vector<std::string> Keys(const std::string& bundle) {
        return AssetBundleModule::GetInst()->Loaded().Find(bundle)->DependenciesBy();
    }
};

// The second load raises the count to 2 and renews the time, which the second that passes between
// them makes visible. The pool and caching flags stay as the preload list set them.
TEST_F(Facade, TheFirstLoadOfANameDecidesItsCachingWish) {
    ResourceManager::PreloadPrefabListAsync({{"Hero", PoolRootType::ACTOR}}, nullptr);
    RunFor(1);
    ResourceManager::LoadPrefabAsync("Hero");
    const auto& [count, isPool, time, cache] = base::Require(ResourceManager::FindPreload("Hero"));
    EXPECT_EQ(std::tuple(count, isPool, time, cache), std::tuple(2, true, engine::Time::Realtime(), true));
}

TEST_F(Facade, TheConfigurationReaderCallsBackOnlyWithAText) {
    std::vector<std::string> texts;
    for (const char* name : {"normal/Table", "normal/Absent"}) {
        ConfigFileClass::LoadConfigWithFunc(
            name, [&](std::string text) { texts.push_back(text); }, ".json");
    }
    // One text for two requests: the absent table gets no call at all, not even one with an empty
    // text.
    EXPECT_THAT(texts, ElementsAre(R"({"id": []})"));

    ConfigFileClass reader;
    // The flag true puts a path in front, so "/a" comes before "/b" although it was added later. A
    // path that is already listed returns false and keeps its place, while the relative "c"
    // throws.
    EXPECT_TRUE(reader.AddSearchPath("/b", false) && reader.AddSearchPath("/a", true));
    EXPECT_FALSE(reader.AddSearchPath("/b", true));
    EXPECT_THROW(reader.AddSearchPath("c", true), base::Error);
    EXPECT_THAT(reader.SearchPaths(), ElementsAre("/a", "/b"));
}

// The load count and the references part ways here. One load and one release leave no holder; two
// loads and two releases still leave _HostRoot, because only the release that brings the count to
// zero gives a reference back, and just one. A third release finds no record and is logged as an
// error.
TEST_F(Facade, OnlyTheLastReleaseOfANameGivesOneReferenceBack) {
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hero"), 1);
    test::FinishLoads();
    ResourceManager::ReleaseResource("Hero");
    EXPECT_THAT(Keys("hero"), IsEmpty());

    ResourceManager::LoadPrefabAsync("Hero");
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hero"), 3);
    for (int i = 0; i < 2; ++i) ResourceManager::ReleaseResource("Hero");
    EXPECT_THAT(Keys("hero"), ElementsAre("_HostRoot")) << "scripts may still hold what was loaded twice";
    EXPECT_THAT(m_log.Errors(), IsEmpty());
    ResourceManager::ReleaseResource("Hero");
    EXPECT_THAT(m_log.Errors(), ElementsAre("[ReleaseResource]not preload this assetbundle:Hero"));

    // Reset also starts the request numbers again: the next load is 1, not 4.
    ResourceManager::Reset();
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("UI_Bag_Panel"), 1);
    test::FinishLoads();
    ResourceManager::Print();
    ResourceManager::ReleaseResource("UI_Bag_Panel");
    EXPECT_FALSE(m_log.Contains("[m_kPreloadDict]"));
    EXPECT_THAT(Keys("ui_bag_panel"), IsEmpty());
}

// The load still runs to its end after the cancel, so the bundle can be found, but the callback
// must not run and nothing may hold the bundle.
TEST_F(Facade, ACancelledLoadIsSilentAndLeavesNoReference) {
    ResourceManager::CloseCallBack(ResourceManager::LoadPrefabAsync("Hero", [](Object) { FAIL(); }));
    test::FinishLoads();
    EXPECT_THAT(Keys("hero"), IsEmpty());
}

// Two requests for Hero make two holders, _HostRoot for the plain load and _Pool for the pool.
TEST_F(Facade, APoolHangsUnderItsRootAndGoesWithTheLastRelease) {
    Pool pool;
    ResourceManager::LoadPrefabAsync("Hero");
    ResourceManager::LoadPrefabAsyncAndCreatePool("Hero", [&](Pool made) { pool = made; });
    test::FinishLoads();
    const Object instance = pool->GetAllObjects().at(0);
    EXPECT_EQ(instance->GetTransform()->Parent()->Name(), "SkillRoot");
    EXPECT_EQ(instance->Tag(), "prepared");
    EXPECT_THAT(Keys("hero"), ElementsAre("_HostRoot", "_Pool"));

    // Clearing takes one of the two loads back, so the pooled instance lives on; the release after
    // it is the last one and destroys the pool. A name without a pool is passed over without an
    // error.
    ResourceManager::ClearPoolByList({"Hero", "NoSuchPool"});
    EXPECT_TRUE(instance);
    ResourceManager::ReleaseResource("Hero");
    EXPECT_FALSE(instance);
    EXPECT_THAT(Keys("hero"), ElementsAre("_HostRoot"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Facade, AnActorIsPlacedScaledAndReturnsToItsPool) {
    // The spawn asks for formation 3 and force 2, a position, the direction {1, 0} and a scale in
    // percent: 150 must come out as 1.5.
    const HostFramework::ActorSpawn spawn{"Hero", 3, 2, {1, 2, 3}, {1, 0}, 150};
    // The synchronous call does not load anything. Without a pool it returns an empty handle and
    // logs; once the asynchronous call below has made the pool, the same call succeeds.
    EXPECT_FALSE(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(spawn));
    EXPECT_TRUE(m_log.Contains("pool not exist:Hero") && m_log.Contains("CreateActor:kPool == null"));

    std::vector<engine::Handle<PoolCtrl>> actors;
    const auto keep = [&](engine::Handle<PoolCtrl> actor) { actors.push_back(actor); };
    // The first request is cancelled, so of two requests only the second hands over an actor.
    ResourceManager::CloseCallBack(ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(spawn, keep));
    ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(spawn, keep);
    test::FinishLoads();
    ASSERT_EQ(actors.size(), 1u);
    const auto transform = actors[0]->GetTransform();
    EXPECT_EQ(transform->Object()->Path(), "ActorRoot/3/2");
    EXPECT_EQ(transform->Position(), spawn.position);
    EXPECT_EQ(transform->Forward(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(transform->LocalScale().y, 1.5f);
    actors[0]->Release();
    // The released actor went back to its pool, so the next request gets that same object and not
    // a new one.
    EXPECT_EQ(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(spawn), actors[0]);

    // A prefab that cannot be found still calls back, with an empty handle, unlike a request that
    // was cancelled.
    ResourceManager::LoadPrefabAsyncAndCreateActorCtrl({"Empty"}, keep);
    test::FinishLoads();
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_FALSE(actors[1]);
}

TEST_F(Facade, ASpriteIsFoundThroughItsTable) {
    std::map<int, bool> arrived;
    for (const int id : {0, 1, 2}) {
        // The id is captured by value because a callback may run in FinishLoads, after the loop
        // variable is gone.
        AssetBundleModule::GetInst()->LoadSprite(UIConfigTypeEnum::Icon, id,
                                                 [&, id](auto sprite) { arrived[id] = sprite != nullptr; });
    }
    test::FinishLoads();
    // Id 0 is missing from the map since no row means no callback, whereas id 2 is called back
    // with null and logged.
    EXPECT_EQ(arrived, (std::map<int, bool>{{1, true}, {2, false}}));
    EXPECT_THAT(m_log.Errors(), ElementsAre("[LoadSprite] sprite load error:icons,absent"));
}

TEST_F(Facade, TablesAndTheVersionTextHaveTheirFallbacks) {
    EXPECT_EQ(ResourceManager::GetConfigFileMD5("normal/Table"), base::Md5Hex(R"({"id": []})"));
    EXPECT_THROW(ResourceManager::GetConfigFileMD5("normal/Absent"), base::Error);
    EXPECT_EQ(ResourceManager::LoadMultiVersionConfig("normal/Absent"), std::nullopt);
    EXPECT_TRUE(m_log.Contains("LoadMultiVersionConfigBytes找不到配置：normal/Absent"));

    base::WriteFileAtomically(engine::Application::DataPath() + "/Resources/BundleVer.txt", "1.2.3.45\r\nmore");
    EXPECT_EQ(ResourceManager::GetResourceSaveLastVersion(), "45");
}

}  // namespace
}  // namespace rivod
