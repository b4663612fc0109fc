#include "app/start_up.h"

#include "app/wiring/wiring.h"
#include "framework/facade/app_view.h"
#include "support/game_test.h"
#include "support/resources.h"

namespace rivod {
namespace {

using namespace HostFramework;
using StartUpTest = test::GameTest;

TEST_F(StartUpTest, MainAddsTheManagersInOrderAndOnlyOnce) {
    const auto generator = engine::SceneObject::Create("GlobalGenerator");
    const auto home = Make<Main>("GameManager")->Object();
    Frames();
    const auto managers = home->GetComponents<engine::Component>();
    std::vector<std::ptrdiff_t> places;
    for (const std::string_view name :
         {ManagerName::Lua, ManagerName::BundleManager, ManagerName::Panel, ManagerName::Timer, ManagerName::Resource,
          ManagerName::Thread, ManagerName::Game, ManagerName::UserInput, ManagerName::AudioMgr,
          ManagerName::DownloadManager}) {
        const auto found = std::ranges::find(managers, AppFacade::Instance().GetManager<engine::Component>(name));
        ASSERT_NE(found, managers.end()) << name;
        places.push_back(found - managers.begin());
    }
    EXPECT_TRUE(std::ranges::is_sorted(places));

    Make<Main>();
    Frames();
    EXPECT_EQ(generator->GetComponents<AppView>().size(), 1u);
}

TEST_F(StartUpTest, TheScriptsStartFromBundlesAgainAfterAReset) {
    app::WireBinding();
    test::StartResources({{"bundles/lua/Main.lua", "assert(not Game) function Main() end"},
                          {"bundles/lua/PreLoad.lua", "LuaHelper = HostFramework.LuaHelper"},
                          {"bundles/lua_base/EventManager.lua", "assert(LuaHelper.HasFilterWord('bad'))"},
                          {"bundles/lua_base/Game_C.lua", R"(
                              Game = {}
                              function Game.OnInitOK()
                                  LuaHelper.RegesiterTimerCallBack(function() LuaHelper.RegisterNormalTimePoint(1) end)
                                  UpdateBeat:Add(function() LuaHelper.RegisterNormalTimePoint(1) end)
                                  StartCoroutine(function() while true do WaitForSeconds(0.01) end end)
                                  TapLoomForLua.AddClick("tap", print)
                              end)"},
                          {"bundles/lua_config_normal/BadWords.json", R"({"id": [1], "string": ["bad"]})"}});
    m_game = test::StartManagers();
    for (int round = 0; round < 2; ++round) {
        ResourceManager::GetInst()->ForgetResourceLoad();
        m_game->Init();
        ASSERT_TRUE(RunUntil(GameManager::IsInitialized));
        RunFor(0.5);
        m_game->StartRoutine(m_game->Reset());
        ASSERT_TRUE(RunUntil([] { return !GameManager::IsInitialized(); }));
        RunFor(0.5);
        EXPECT_FALSE(LuaManager::Current()->State());
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rivod
