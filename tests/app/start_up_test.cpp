/*
 * Runs the game's start up from the outside and checks what is there some frames later. The first
 * test looks at the components that a Main leaves behind. The other two bind the script interface,
 * serve small Lua files as bundles, start the managers and wait until GameManager reports that it
 * is initialized. An error raised while the scripts start shows up in the log and not as a failure
 * of the call, so these tests read the log.
 */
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
        // Turns a name into a place among the components of the object. A missing name ends the
        // test here, since the end of the list would otherwise pass for the last place. Just the
        // relative order counts, so other components may lie in between.
        const auto found = std::ranges::find(managers, AppFacade::Instance().GetManager<engine::Component>(name));
        ASSERT_NE(found, managers.end()) << name;
        places.push_back(found - managers.begin());
    }
    EXPECT_TRUE(std::ranges::is_sorted(places));

    // The second Main sits on an object of its own, yet the generator must still hold a single
    // view.
    Make<Main>();
    Frames();
    EXPECT_EQ(generator->GetComponents<AppView>().size(), 1u);
}

TEST_F(StartUpTest, TheScriptsStartFromBundlesAgainAfterAReset) {
    app::WireBinding();
    // The scripts check the start themselves. Main.lua fails if a Game from the round before is
    // still there, and EventManager.lua needs both the LuaHelper that PreLoad.lua sets and the
    // word list of the config bundle. Game_C.lua leaves a timer, an update handler, an endless
    // coroutine and a click handler behind, so the reset meets script functions that are still in
    // use.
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
        // Reset gives a routine that works once it is started, so the test waits for the flag to
        // fall.
        m_game->StartRoutine(m_game->Reset());
        ASSERT_TRUE(RunUntil([] { return !GameManager::IsInitialized(); }));
        RunFor(0.5);
        EXPECT_FALSE(LuaManager::Current()->State());
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(StartUpTest, AScriptErrorNamesTheBundleAndFileThatTheScriptCameFrom) {
    app::WireBinding();
    test::StartResources(
        {{"bundles/lua/Main.lua", "function Main() end"},
         {"bundles/lua/PreLoad.lua", ""},
         {"bundles/lua_base/EventManager.lua", ""},
         {"bundles/lua_base/Game_C.lua", "Game = {}\nfunction Game.OnInitOK()\n    error('no town today')\nend\n"},
         {"bundles/lua_base/Tools.lua",
          "local Tools = {}\nfunction Tools.Fail()\n    error('a broken tool')\nend\nreturn Tools\n"}});
    m_game = test::StartManagers();
    m_game->Init();
    ASSERT_TRUE(RunUntil(GameManager::IsInitialized));
    ASSERT_FALSE(m_log.Errors().empty());
    // The error stands on the third line of the script's text. The first check finds the message,
    // the second the stack trace.
    EXPECT_THAT(m_log.Errors().back(), testing::HasSubstr("lua_base/Game_C.lua:3: no town today"));
    EXPECT_THAT(m_log.Errors().back(), testing::HasSubstr("lua_base/Game_C.lua:3: in function"));

    // Every way in to a script still finds it by its module name, and its errors name its file.
    const std::vector<script::Variant> results = State().DoString(R"(
        local tools = require "Base.Tools"
        assert(require("Base.Tools") == tools and require("Base/Tools").Fail)
        assert(dofile("Base/Tools").Fail and loadfile("Base/Tools")().Fail)
        local absent, why = loadfile("Base/Absent")
        assert(absent == nil and why:find("no such script", 1, true), why)
        local _, message = pcall(tools.Fail)
        local _, trace = xpcall(tools.Fail, debug.traceback)
        return message, trace)");
    // The script's own asserts cover require, dofile and loadfile. It hands back just the message
    // from pcall and the trace from xpcall.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].AsString() && results[1].AsString());
    EXPECT_EQ(*results[0].AsString(), "lua_base/Tools.lua:3: a broken tool");
    EXPECT_THAT(*results[1].AsString(), testing::HasSubstr("lua_base/Tools.lua:3: in function"));
    EXPECT_THAT([] { LuaManager::Current()->DoFile("Base/Tools"); }, testing::Not(testing::Throws<base::Error>()));
}

}  // namespace
}  // namespace rivod
