/*
 * Runs the game's managers frame by frame and checks module order, fixed steps, script start and
 * reset, pause handling, the server clock and the facade with its managers. Fakes stand in for the
 * resource, interface and session ports. They write short words to a shared Journal, as do scripts
 * through lines that begin with "note ", so one string shows the order of calls across C++ and
 * Lua. Notes() empties the journal, so each check covers only what happened since the last one.
 * The last tests use the same fixture for the worker thread, whose results arrive only while
 * frames run.
 */
#include "support/game_test.h"

#include "base/files.h"
#include "engine/assets/template.h"
#include "engine/platform/request_quota.h"
#include "engine/platform/web_request.h"
#include "framework/facade/app_view.h"
#include "framework/facade/my_component_ctrl.h"
#include "framework/facade/thread_manager.h"
#include "framework/facade/timer_manager.h"
#include "framework/game/script_timer.h"
#include "framework/game/server_time.h"
#include "framework/helpers/util.h"
#include "framework/lua/lua_loader.h"
#include "framework/pool/pool_module.h"
#include "framework/storage/script_files.h"
#include "framework/text/word_filter.h"
#include "script/sandbox/limits.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace rivod::HostFramework {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Collects entries as words, each followed by a space. Take returns the text and empties it in one
// step.
struct Journal {
    std::string Take() { return std::exchange(text, ""); }
    void Note(std::string_view entry) { text.append(entry).append(" "); }

    std::string text;
};

void Note(std::string_view entry) {
    engine::Service<Journal>().Note(entry);
}

// Notes each call with its name and step number. OnLateUpdate throws on purpose, so each frame
// also shows whether the loop survives a failing module.
struct NotingModule : GameModule {
    explicit NotingModule(std::string name) : name(std::move(name)) {}

    void OnStart() override { Note(name + ":start"); }
    void OnUnscaledFixedUpdate(std::uint64_t frame) override { Note(base::Format("{0}:u{1}", name, frame)); }
    void OnScaledFixedUpdate(std::uint64_t frame) override { Note(base::Format("{0}:s{1}", name, frame)); }
    void OnUpdate() override { Note(name + ":update"); }
    void OnLateUpdate() override { throw base::Error("{0} fails late", name); }
    void Close() override { Note(name + ":close"); }

    std::string name;
};

// Loads at once through the callback. While loading is true the reset has to wait, and
// beforeBundles lets a test look at the state just before the bundles go.
struct Resources : GameResources {
    bool IsResourceLoadOk() override { return false; }
    void LoadResource(base::Action<> onLoaded) override { onLoaded(); }
    bool IsLoadingAB() override { return loading; }
    void ResetBundles() override {
        if (beforeBundles) beforeBundles();
        Note("bundles");
    }
    void ResetResourceFacade() override { Note("facade"); }

    bool loading = false;
    std::function<void()> beforeBundles;
};

struct Interface : GameInterface {
    void PrepareWaitingIndicator(bool) override { Note("indicator"); }
    void CloseFade() override { Note("fade"); }
    void ClearPanels() override { Note("panels"); }
    engine::Handle<engine::Camera> GetUICamera() override { return {}; }
    void SetImageSprite(engine::Handle<engine::Image>, UIConfigTypeEnum, int) override {}
    void ShowScriptsStopped() override { Note("scripts stopped"); }
};

// Both flags start a logout. Reading the account switch also clears it, and ResetChannel clears
// both, so one report must not lead to another.
struct Session : GameSession {
    void StartAnalytics() override {}
    bool IsLogoutReported() override { return loggedOut; }
    void ResetChannel() override { loggedOut = switched = false; }
    bool TakeAccountSwitch() override { return std::exchange(switched, false); }
    bool IsInGame() override { return true; }
    void Logout() override { Note("logout"); }
    void JumpToCheckUpdate() override { Note("jump"); }
    void OfferScriptsAgain() override { Note("scripts again"); }

    bool loggedOut = false;
    bool switched = false;
};

class GameLoopTest : public test::GameTest {
protected:
    // Puts a new Fake behind the port and returns it for the test to adjust. The cast holds
    // because the port was filled with a Fake just before; the reference ends when the port is
    // wired again.
    template <class Port, class Fake>
    static Fake& Wire() {
        engine::Port<Port>::Wire(std::make_unique<Fake>());
        return static_cast<Fake&>(*engine::Port<Port>::Find());
    }

    static std::string Notes() { return engine::Service<Journal>().Take(); }

    /// Scripts tell the journal what they do through the log.
    base::LogListener m_scriptNotes{[](base::LogLevel, std::string_view line) {
        if (line.starts_with("note ")) Note(line.substr(5));
    }};
};

TEST_F(GameLoopTest, ClocksModulesInTheirFixedOrderAndOutlivesTheirErrors) {
    // Provided in the opposite order to the one expected, so the notes show that the order comes
    // from the module names and not from registration.
    GameManager::ProvideModule(ModuleName::Timeline, [] { return std::make_shared<NotingModule>("b"); });
    GameManager::ProvideModule(ModuleName::Message, [] { return std::make_shared<NotingModule>("a"); });
    test::StartManagers();
    Frames();
    EXPECT_EQ(Notes(), "a:start b:start a:u1 b:u1 a:s1 b:s1 a:update b:update ");
    EXPECT_THAT(m_log.Errors(), ElementsAre("a fails late", "b fails late"));

    Frames(1, 0.05);
    // The long frame runs two steps. All modules take a step before the next begins, all unscaled
    // steps come before the scaled ones, and the update comes once at the end.
    EXPECT_EQ(Notes(), "a:u2 b:u2 a:u3 b:u3 a:s2 b:s2 a:s3 b:s3 a:update b:update ");
    m_runtime.Quit();
    // Modules close in the same order as they start.
    EXPECT_EQ(Notes(), "a:close b:close ");
    EXPECT_THROW(GameManager::Current()->GetGameModule("Nothing"), base::Error);
}

TEST_F(GameLoopTest, LogicFramesFollowTheirClocks) {
    m_game = test::StartManagers();
    m_game->SetTimeScale(0.5f);
    // Refused with an error, and the 0.5 set before stays.
    m_game->SetTimeScale(NAN);
    EXPECT_EQ(m_game->GetTimeScale(), 0.5f);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("the time scale is not a finite number")));
    RunFor(1);
    EXPECT_EQ(m_game->GetLogicFrame(), 20);
    // Battle frames follow the scaled clock, so at half speed there are 10 of them to 20 unscaled
    // ones.
    EXPECT_EQ(m_game->GetBattleLogicFrame(), 10);

    // None of these lengths can divide a frame into a usable number of steps; 1e-30 is positive
    // but would ask for an enormous one. After 30 frames with each, the default length runs just
    // one more step.
    for (const float length : {0.0f, -1.0f, NAN, 1e-30f}) {
        engine::Service<GameManager::Steps>().ExecuteFrameTime = length;
        Frames(30);
    }
    engine::Service<GameManager::Steps>() = {};
    Frames(3);
    EXPECT_EQ(m_game->GetLogicFrame(), 21) << "a useless step length runs no steps and leaves no backlog";
}

TEST_F(GameLoopTest, TimePointsFireOnceEvenWhenTheCallbackFailsOrRegistersAgain) {
    m_game = test::StartManagers();
    const auto normal = GameManager::Module<NormalScriptTimer>();
    ScriptTimer::RegisterOnTimeCallback([&normal = *normal](std::uint64_t point, bool scalable) {
        Note(base::Format("{0}{1}", point, scalable ? "s" : ""));
        // Registers a point that has just been reached. It must not fire again, or the timer would
        // never come to rest.
        normal.Register(point);
        if (point == 2) normal.RegisterAfter(-9);
        throw base::Error("the callback fails");
    });
    // The same point twice gives one call.
    normal->RegisterAfter(2);
    normal->RegisterAfter(2);
    GameManager::Module<ScalableScriptTimer>()->RegisterAfter(1);
    m_game->SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(Notes(), "");
    Frames(1);
    // RegisterAfter(-9) at point 2 would lie before the start, so it becomes 0 and fires within
    // the same frame. The scaled timer stays silent at time scale 0, and the throw after each
    // point doesn't hold up the next.
    EXPECT_EQ(Notes(), "2 0 ");
    Frames(30);
    EXPECT_EQ(Notes(), "");
}

TEST_F(GameLoopTest, StartsTheScriptsResetsInStagesAndStartsAfresh) {
    auto& resources = Wire<GameResources, Resources>();
    Wire<GameInterface, Interface>();
    m_content->scripts = {
        {"Main", "assert(MODULE_GAMECLIENT and not left) function Main() print('note Main') end"},
        {"PreLoad", "print('note PreLoad')"},
        {"Base/Game_C",
         "Game = {OnInitOK = function() print('note OK') end, Clear = function() print('note Clear') end}"},
        {"Base/EventManager", "print('note Events')"}};
    m_content->tables["normal/BadWords"] = R"({"id": [1], "string": ["bad"]})";
    m_game = test::StartManagers();
    m_game->Init();
    // A second Init while the first is under way must not start the scripts twice: Main is noted
    // once. Nothing runs until the next frame.
    m_game->Init();
    EXPECT_EQ(Notes(), "");
    Frames(2);
    EXPECT_EQ(Notes(), "indicator Main PreLoad OK Events ");
    EXPECT_TRUE(WordFilter::Instance().HasFilterWord("bad"));
    // Refers into the first Lua state and turns false once that state is closed, which makes the
    // moment of closing visible.
    const ScriptFunctionRef old = Eval("print").AsFunction();
    Lua("left = true");

    // Holds the reset at its beginning, before any stage has run.
    resources.loading = true;
    m_game->StartRoutine(m_game->Reset());
    Frames(3);
    EXPECT_EQ(Notes(), "");
    resources.loading = false;
    // One stage per frame: scripts and panels are cleared while the bundles are still there, and
    // the Lua state outlives both stages.
    for (const char* step : {"Clear fade panels ", "bundles facade "}) {
        Frames();
        EXPECT_EQ(Notes(), step);
    }
    EXPECT_TRUE(old);
    // Left behind on purpose: it is due after the state has closed, with a script function that no
    // longer exists. The check for errors at the end covers it.
    ScriptTimer::RegisterOnTimeCallback([old](std::uint64_t, bool) { old.Call(); });
    GameManager::Module<NormalScriptTimer>()->RegisterAfter(2);
    Frames();
    EXPECT_FALSE(old);
    // The scripts are gone one frame before the manager counts as uninitialised, so the two must
    // not be taken for the same moment.
    EXPECT_TRUE(GameManager::IsInitialized());
    Frames();
    EXPECT_FALSE(GameManager::IsInitialized() || WordFilter::Instance().HasFilterWord("bad"));
    // Without a Lua state the call gives no value instead of failing.
    EXPECT_FALSE(Util::CallMethod("Game", "Clear"));

    m_game->Init();
    Frames(10);
    EXPECT_TRUE(GameManager::IsInitialized());
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(GameLoopTest, TheResetClearsThePoolsBeforeTheirBundlesGoAndTheNextStartMakesFreshInstances) {
    auto& resources = Wire<GameResources, Resources>();
    // The content is given only the root, so the parsed template is kept in a variable for as long
    // as the pool may copy from it.
    const auto before = engine::ParseTemplate(R"({"name": "Hero", "children": [{"name": "Before"}]})");
    m_content->templates["hero"] = before->Root();
    m_game = test::StartManagers();
    const auto pools = GameManager::Module<GameBase::PoolModule>();
    const auto root = SceneObject::Create("ActorRoot");
    engine::KeepAcrossLoads(root);
    pools->CreatePool("hero", nullptr, 2, false, root);
    const auto shown = pools->CreateObject("hero", nullptr, false, {}, engine::Quaternion::Identity(), root);
    // The object shown is one of the two made in advance, so no third child appears.
    ASSERT_EQ(root->GetTransform()->ChildCount(), 2);

    // Runs inside ResetBundles. By then the pools, their references to the asset and the instances
    // must all be gone, even the one that was in use, since they depend on assets from the bundle.
    resources.beforeBundles = [&] {
        Note(base::Format("pools:{0} references:{1} instances:{2}", pools->GetPools().Size(),
                          m_content->references["hero"], root->GetTransform()->ChildCount()));
    };
    m_game->StartRoutine(m_game->Reset());
    Frames(5);
    EXPECT_EQ(Notes(), "pools:0 references:0 instances:0 bundles facade ");
    EXPECT_FALSE(shown);

    // The bundle is loaded anew, with new assets.
    const auto after = engine::ParseTemplate(R"({"name": "Hero", "children": [{"name": "After"}]})");
    m_content->templates["hero"] = after->Root();
    const auto again = pools->CreateObject("hero", nullptr, false, {}, engine::Quaternion::Identity(), root);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetTransform()->Find("After"));
    // No CreatePool call comes before this one, so a single instance is made, and it comes from
    // the new template.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1);
}

TEST_F(GameLoopTest, AFailedScriptStartIsOfferedAgainAndTriedAgain) {
    Wire<GameResources, Resources>();
    Wire<GameSession, Session>();
    m_game = test::StartManagers();
    // Three starts that fail at different points: Main is missing, Main raises an error, and
    // PreLoad requires a broken script. The last pair is sound.
    const std::pair<const char*, const char*> starts[] = {{"-- no Main", ""},
                                                          {"function Main() error('no') end", ""},
                                                          {"function Main() end", "require 'Base/Demos'"},
                                                          {"function Main() end", ""}};
    m_content->scripts["Base/Demos"] = "error('the demos are broken')";
    for (const auto& [main, preload] : starts) {
        // Checked before each attempt, so it also shows that the failure before it left the game
        // uninitialised and that Init may be called again.
        EXPECT_FALSE(GameManager::IsInitialized());
        m_content->scripts["Main"] = main;
        m_content->scripts["PreLoad"] = preload;
        m_game->Init();
        Frames(2);
    }
    EXPECT_TRUE(GameManager::IsInitialized());
    // One offer for each of the three failures and none for the start that works.
    EXPECT_EQ(Notes(), "scripts again scripts again scripts again ");
    ASSERT_EQ(m_log.Errors().size(), 3u);
    EXPECT_THAT(m_log.Errors().back(), testing::HasSubstr("the demos are broken"));
    EXPECT_THAT(m_log.Errors().back(), testing::HasSubstr("stack traceback"));
}

TEST_F(GameLoopTest, CallsScriptsByNameAndRefusesServerScripts) {
    m_content->scripts["Rules_S"] = "";
    StartGame();
    Lua("M = {Swap = function(a, b) return b, a end, Fail = function() error('broken') end}");
    // Results come back in the order the script returns them. An absent table gives no value
    // without a log line, while a function that fails logs its error.
    EXPECT_THAT(Util::CallMethod("M", "Swap", 1, "x").value(), ElementsAre("x", 1));
    EXPECT_FALSE(Util::CallMethod("Absent", "Function"));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
    EXPECT_FALSE(Util::CallMethod("M", "Fail"));
    EXPECT_TRUE(m_log.Contains("broken"));

    // The suffixes are refused with or without ".lua" and in subfolders too. The file Rules_S does
    // exist in the content, so the refusal comes from its name.
    for (const std::string name : {"Rules_S", "Rules_S.lua", "a_gs", "Net/b_C2S"}) {
        EXPECT_THAT(
            [&] { LuaManager::Current()->DoFile(name); },
            testing::ThrowsMessage<base::Error>(testing::HasSubstr("can't read " + name + ": invalid client file")));
    }
    base::WriteFileAtomically(m_dataFolder / "lua/Loose.lua", "text");
    LuaFileUtils loose(false);
    loose.AddSearchPath(m_dataFolder / "lua");
    EXPECT_EQ(loose.ReadFile("Loose.lua").value().text, "text");
}

TEST_F(GameLoopTest, ALongPauseLeadsToTheUpdateCheckAndChannelReportsWaitForTheResume) {
    auto& session = Wire<GameSession, Session>();
    test::StartManagers();
    // A pause is one frame of the given length between the two switches, so the returned notes are
    // those made by the resume itself.
    const auto pauseFor = [&](double seconds) {
        m_runtime.SetPaused(true);
        Frames(1, seconds);
        m_runtime.SetPaused(false);
        return Notes();
    };
    // Both reasons for a logout are set before the pause. Nothing is reported at the resume, and
    // the frames after it bring one logout for the two.
    session.loggedOut = session.switched = true;
    EXPECT_EQ(pauseFor(599), "");
    Frames(2);
    EXPECT_EQ(Notes(), "logout ");
    // 600 s is the first length that leads to the update check; 599 s above did not.
    EXPECT_EQ(pauseFor(600), "jump ");
    // In this scene even a long pause must not cause the jump.
    engine::Scenes::SetActive(engine::Scenes::CreateEmpty("Scenes_Launcher"));
    EXPECT_EQ(pauseFor(600), "");
}

TEST_F(GameLoopTest, TheServerClockRunsOnFromItsLastSync) {
    // Before the first sync the clock falls back to the local time.
    EXPECT_EQ(ServerTime::GetCurTime(), static_cast<std::uint64_t>(Util::GetTime()));
    // The values are in milliseconds, with local time one hour ahead (3'600'000). Two seconds
    // later both have grown by 2000.
    ServerTime::Init(1'000'000, 4'600'000);
    engine::Time::Skip(2);
    EXPECT_NEAR(ServerTime::GetCurTime(), 1'002'000, 1);
    EXPECT_NEAR(ServerTime::GetCurLocalTime(), 4'602'000, 1);
}

using FacadeTest = GameLoopTest;

TEST_F(FacadeTest, AdoptsAnExistingManagerAndNeverReplacesOne) {
    AppFacade& facade = AppFacade::Instance();
    const auto early = MyComponentCtrl::Attach<TimerManager>("_Timers", false);
    EXPECT_EQ(MyComponentCtrl::Attach<TimerManager>("_Timers", true), early);
    // There is no GameManager object yet to hold the manager, so adding one throws.
    EXPECT_THROW(facade.AddManager<TimerManager>("T"), base::Error);

    SceneObject::Create("GameManager");
    // Finds the timer manager that already exists and moves its object below GameManager instead
    // of making a second one.
    EXPECT_EQ(facade.AddManager<TimerManager>("T"), early);
    EXPECT_EQ(early->Object()->Path(), "GameManager/_Timers");
    // The name is taken by another type: the call gives null and must not leave a stray LuaManager
    // in the scene.
    EXPECT_FALSE(facade.AddManager<LuaManager>("T"));
    EXPECT_FALSE(SceneObject::FindOfType<LuaManager>());
    facade.RemoveManager("T");
    Frames();
    EXPECT_FALSE(early || facade.GetManager<TimerManager>("T"));
}

TEST_F(FacadeTest, ACommandTakesItsNotificationFromTheViews) {
    struct Command : ControllerCommand {
        void Execute(IMessage& message) override { Note(message.Body().ToString()); }
    };
    const auto view = Make<AppView>();
    AppFacade::Instance().RegisterCommand("UpdateMessage", MakeCommand<Command>);
    AppFacade::Instance().SendMessageCommand("UpdateMessage", "first");
    // The journal ends each entry with a space and the view doesn't, so "first " came from the
    // command alone, and "second" below from the view alone.
    EXPECT_EQ(Notes() + view->LastMessage(), "first ");
    AppFacade::Instance().RemoveCommand("UpdateMessage");
    AppFacade::Instance().SendMessageCommand("UpdateMessage", "second");
    EXPECT_EQ(Notes() + view->LastMessage(), "second");
}

TEST_F(FacadeTest, AStoppedTimerRecordResumesAndARemovedOneDoesNot) {
    struct Target : ITimerBehaviour {
        void TimerUpdate() override {}
    };
    const auto timers = Make<TimerManager>();
    const auto stopped = std::make_shared<TimerInfo>(TimerInfo{"stopped", std::make_shared<Target>()});
    // A copy of the record with its own tick counter but the same target.
    const auto removed = std::make_shared<TimerInfo>(*stopped);
    // The record added twice must tick only once per round.
    for (const auto& info : {stopped, stopped, removed}) timers->AddTimerEvent(info);
    RunFor(0.5);
    timers->StopTimerEvent(stopped);
    RunFor(1);
    timers->RemoveTimerEvent(removed);
    for (const auto& info : {stopped, removed}) timers->ResumeTimerEvent(info);
    RunFor(2);
    // The counts fit a tick at once and one each second. Both have 1 at 0.5 s; the removed one
    // gets its second at 1 s. The stopped one misses that, then ticks at 2 s and 3 s after its
    // resume. Resuming the removed one has no effect.
    EXPECT_EQ(stopped->tick, 3);
    EXPECT_EQ(removed->tick, 2);
}

TEST_F(FacadeTest, TheWorkerReportsOnTheMainThread) {
    const std::filesystem::path data = m_dataFolder / "data";
    engine::CurrentSettings().dataFolder = data;
    base::WriteFileAtomically(data / "source", std::string(5000, 'x'));
    const std::string target = data / "target";
    const auto view = Make<AppView>();
    const auto threads = Make<ThreadManager>();
    // The thread id is taken here, on the test's thread, so a call from the worker would show up
    // in the journal.
    const ThreadManager::Callback callback = [main = std::this_thread::get_id()](std::shared_ptr<NotiData> data) {
        Note(std::this_thread::get_id() == main ? data->evName : "off the main thread");
    };
    threads->AddEvent({"UpdateDownload", {}}, callback);
    threads->AddEvent({"UpdateExtract", {"a"}}, callback);
    // Scripts name both ends: the file must lie in the persistent folder and outside the store, the source must be a
    // server or a file that scripts may read.
    const std::string source = engine::WebRequest::FileUrl(data / "source");
    const std::filesystem::path outside = data / "../escaped";
    const std::filesystem::path store = HostFramework::Util::DataPath() + "assets/Android/client.json";
    base::WriteFileAtomically(store, "kept");
    base::WriteFileAtomically(m_dataFolder / "decoy", "decoy");
    // Refused in turn: a target above the data folder, a target inside the store, a source file
    // above the data folder, and a scheme that isn't allowed.
    const std::vector<std::string> refused[] = {{source, outside.string()},
                                                {source, store.string()},
                                                {engine::WebRequest::FileUrl(m_dataFolder / "decoy"), target},
                                                {"ftp://127.0.0.1:1/source", target}};
    for (const auto& parameters : refused) threads->AddEvent({"UpdateDownload", parameters}, callback);
    threads->AddEvent({"UpdateDownload", {source, target}}, callback);
    // The target's path reaches the view when the one valid download is done. It was queued last,
    // so by then the refused ones have been dealt with.
    ASSERT_TRUE(RunUntil([&] { return view->LastMessage() == target; }));
    EXPECT_EQ(Notes(), "UpdateDownload UpdateProgress UpdateDownload ");
    EXPECT_EQ(base::ReadFile(target).value().size(), 5000u);
    EXPECT_EQ(m_log.Errors().size(), 1 + std::size(refused));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(base::ReadFile(store), "kept");
}

/// The worker's downloads are files that scripts ask for: they count against the scripts' share of the data folder,
/// however much a server sends, and each holds one of the places of the scripts' requests until it ends.
TEST_F(FacadeTest, TheWorkersDownloadsAreHeldToTheScriptsShareAndPlaces) {
    namespace fs = std::filesystem;
    const fs::path data = m_dataFolder / "data";
    engine::CurrentSettings().dataFolder = data;
    fs::create_directories(data);
    // One mebibyte, small enough for the endless download to use up quickly.
    engine::Service<script::ScriptLimits>().diskBytes = 1 << 20;
    // Lies apart from the data folder, so the served files don't count against the share.
    const test::TempFolder served;
    for (const char* name : {"endless", "stalled"}) base::WriteFileAtomically(served / name, name);
    test::HttpServer server(served.Path());
    server.Break("/endless", test::HttpServer::Fault::Endless);
    server.Break("/stalled", test::HttpServer::Fault::Stall);
    const auto threads = Make<ThreadManager>();
    const auto download = [&](const char* path, const fs::path& target) {
        threads->AddEvent({"UpdateDownload", {server.Url() + path, target.string()}}, [](auto) {});
    };

    download("endless", data / "endless");
    ASSERT_TRUE(RunUntil([&] { return m_log.Contains("No space left on device"); }));
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("can't write " + (data / "endless").string())));
    // The failed download must leave neither a partial file nor used space, or repeated failures
    // would eat up the share.
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_EQ(ScriptDiskQuota()->Used(), 0u);

    // The stalled transfers never end by themselves, so they fill all the places. The next one is
    // refused at once, with an exception in the thread that calls AddEvent.
    for (int i = 0; i < engine::ScriptRequests::kMost; ++i) download("stalled", data / std::to_string(i));
    EXPECT_THAT([&] { download("stalled", data / "one more"); }, ThrowsMessage<base::Error>(HasSubstr("too many")));
    server.Mend();
}

}  // namespace
}  // namespace rivod::HostFramework
