/*
 * Drives the scene scheduler through whole switches and checks which cover was shown, which scenes
 * stay loaded, what the scripts were told and whether memory was collected. Start builds three
 * scenes and registers them under aliases; Goto requests a switch and Finish runs frames until it
 * ends, so a test reads as a list of destinations. Script functions append marks to a global
 * trace, which turns the order of callbacks into a string. Tests that break into a switch call the
 * scheduler directly.
 */
#include <gmock/gmock.h>

#include "script/class.h"
#include "support/scene_content.h"
#include "ui/panels/fade_panel.h"

namespace rivod {
namespace {

using namespace engine;
using testing::IsEmpty;
using Scheduler = SceneSchedulerNative;

constexpr int kA = 1, kB = 2, kC = 3;

std::string SceneWith(const std::string& root) {
    return R"({"objects": [{"name": "UICanvas"}, {"name": ")" + root +
           R"(", "children": [{"name": "Child", "active": false}]}]})";
}

class SchedulerTest : public test::GameTest {
protected:
    void Start(int memoryMb = 4096) {
        CurrentSettings().memoryMb = memoryMb;
        test::StartSceneScheduler({{"bundles/a/A.scene", SceneWith("RootA")},
                                   {"bundles/b/B.scene", SceneWith("RootB")},
                                   {"builtin/C.scene", SceneWith("RootC")}});
        test::RegisterScene(kA, "A");
        test::RegisterScene(kB, "B");
        test::RegisterScene(kC, "C");
        // note doesn't write by itself: it returns a function that does, so note('c') can be
        // handed over as a callback. Without a second argument that function answers nil.
        Lua(R"(trace = ""
               function note(mark, result) return function() trace = trace .. mark return result end end)");
    }

    static ScriptFunctionRef Function(std::string_view text) { return Eval(text).AsFunction(); }
    static std::string Trace() { return Eval("trace").ToString(); }
    // Sees active objects only, unlike Scheduler::Find, so a scene that is loaded but hidden
    // counts as not shown.
    static bool IsShown(const char* root) { return static_cast<bool>(SceneObject::Find(root)); }
    static bool IsBundleLoaded(const char* name) {
        return AssetBundleModule::GetInst()->Loaded().Find(name) != nullptr;
    }

    /// Runs the switch to its end, and says what covered it.
    std::string Finish() {
        std::string cover;
        EXPECT_TRUE(RunUntil([&] {
            if (IsShown("UI_Loading_Panel")) cover = "panel";
            if (UI_FadeInOut_Manager::IsExist()) cover = "fade";
            // Kept with |= because the flag is read at each poll and may have dropped again by the
            // last one.
            m_collected |= Scheduler::IsGCInThisLoading();
            return !Scheduler::IsBusy() && !UI_FadeInOut_Manager::IsExist();
        }));
        Frames();
        EXPECT_FALSE(IsShown("UI_Loading_Panel"));
        EXPECT_FALSE(Scenes::Find("Loading").IsValid());
        return cover;
    }

    std::string Goto(int alias) {
        m_collected = false;
        Scheduler::Goto(alias, nullptr, Function("note('c')"), nullptr, 0);
        return Finish();
    }

    bool m_collected = false;
};

TEST_F(SchedulerTest, ScenesStayLoadedAndHiddenSoThatGoingBackNeedsNoLoadingScreen) {
    Start();
    Scheduler::SetPreloadScene(kC);
    EXPECT_EQ(Scheduler::GetLoadProgress(), 1);
    EXPECT_EQ(Goto(kA), "panel");
    const auto rootA = SceneObject::Find("RootA");
    EXPECT_EQ(Scenes::Active().Name(), "A");
    EXPECT_EQ(Scenes::Active().RootCount(), 1) << "its own canvas is dropped";
    EXPECT_FALSE(IsShown("RootC"));
    // C was preloaded, so no cover appears, whereas B below is loaded for the first time and gets
    // the panel.
    EXPECT_EQ(Goto(kC), "");

    EXPECT_EQ(Goto(kB), "panel");
    EXPECT_FALSE(IsShown("RootA"));
    EXPECT_EQ(Scheduler::Find("/RootA"), rootA);
    EXPECT_EQ(Scheduler::Find("RootA/Child")->Name(), "Child");
    EXPECT_TRUE(Scheduler::Find("GameManager"));

    // A is loaded already and would need no cover; this request brings one, the fade instead of
    // the panel.
    Scheduler::SetNeedLoading(true, true);
    EXPECT_EQ(Goto(kA), "fade");
    EXPECT_EQ(SceneObject::Find("RootA"), rootA);
    EXPECT_FALSE(IsShown("RootB"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
    EXPECT_FALSE(Scheduler::Find("/RootA/Nothing"));
    EXPECT_TRUE(m_log.Contains("[SceneSchedulerNative.Find]no this gameObject:RootA/Nothing"));
}

TEST_F(SchedulerTest, AsksTheContributorBetweenStartAndCompletion) {
    Start();
    Lua(R"(UI_Loading_Panel = {Update = function() updated = true end, Close = note("x")}
           local asked = 0
           function third() asked = asked + 1 trace = trace .. "?" return asked == 3 end)");
    Scheduler::Goto(kA, Function("note('s')"), Function("note('c')"), Function("third"), 0.5f);
    EXPECT_TRUE(Scheduler::IsInLoading());
    EXPECT_EQ(Scheduler::GetLoadProgress(), 0);
    Finish();
    EXPECT_EQ(Trace(), "?s??cx");
    EXPECT_EQ(Eval("updated"), true);
    // 0.5 + 0.5 * 0.0625 = 0.53125.
    EXPECT_FLOAT_EQ(Scheduler::GetLoadProgress(), 0.5f + 0.5f * (1 - 30.0f / 32));
}

TEST_F(SchedulerTest, RefusedRequestsAreLoggedAndStillReplaceTheFunctions) {
    Start();
    Scheduler::AddScene(0, "A");
    Goto(9);
    Scheduler::Goto(kA, nullptr, Function("note('first')"), nullptr, 0);
    // Refused because A is loading, yet its function replaces the first one, so A's completion
    // writes c. The other refused requests add nothing to the trace.
    Goto(kB);
    Goto(kA);
    EXPECT_EQ(Trace(), "c");
    EXPECT_TRUE(IsShown("RootA"));
    for (const char* line :
         {"Invalid argument to add scene. alias=0, sceneName=A", "to-scene(9) is undefined",
          "Scene(0) is loading... you can NOT go to the specified scene(2)", "Scene(1) is the current scene."}) {
        EXPECT_EQ(m_log.Count(line), 1) << line;
    }
}

TEST_F(SchedulerTest, NoFaultLeavesTheLoadingScreenUp) {
    Start();
    test::RegisterScene(4, "Missing");
    Scheduler::AddScene(5, "B");
    Goto(4);
    // Alias 5 came through AddScene, not RegisterScene, and both requests log the message, though
    // B exists and is shown. Both still call their completion, the source of the "cc" below.
    Goto(5);
    EXPECT_EQ(m_log.Count("has no main scene"), 2);
    EXPECT_TRUE(IsShown("RootB"));

    const auto failing = Function("function() error('broken') end");
    Scheduler::Goto(kA, failing, failing, failing, 0);
    Finish();
    EXPECT_TRUE(IsShown("RootA"));
    EXPECT_EQ(Trace(), "cc");
}

TEST_F(SchedulerTest, ClearingAtAnyMomentOfASwitchLeavesNothingBehind) {
    Start(512);
    Scheduler::SetForceGC(true);
    AssetBundleModule::GetInst()->Loaded().SetReleaseMode(AssetBundleReleaseMode::IMMEDIATELY);
    for (int frames = 0; frames < 14; ++frames) {
        SCOPED_TRACE(frames);
        test::RegisterScene(kA, "A");
        Scheduler::Goto(kA, nullptr, nullptr, nullptr, 0);
        for (int i = 0; i < frames; ++i) {
            // Long enough for a worker to open a bundle, so that the frames cover the whole switch.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames();
        }
        Scheduler::ClearScene();
        EXPECT_FALSE(Scheduler::IsBusy() || Scheduler::IsInLoading() || Scheduler::IsGCInThisLoading());
        // Lets loads that were in flight at the clear arrive, so that the checks would catch a
        // late one.
        test::FinishLoads();
        Frames(3);
        EXPECT_FALSE(IsShown("UI_Loading_Panel") || Scenes::Find("A").IsValid() || IsBundleLoaded("a"));
    }
    test::RegisterScene(kB, "B");
    Goto(kB);
    EXPECT_FALSE(Scenes::Find("_TEMPSCENE_").IsValid());
}

TEST_F(SchedulerTest, AScriptMayClearFromItsOwnCallbacks) {
    Start();
    script::Library(State(), "Scheduler").Function("Clear", [] { Scheduler::ClearScene(); });
    for (int which = 0; which < 3; ++which) {
        // One hook is set per round: 0 is the start function, 1 the completion, 2 the contributor.
        std::array<ScriptFunctionRef, 3> hooks;
        hooks[which] = Function("function() Scheduler.Clear() end");
        Scheduler::Goto(kB, hooks[0], hooks[1], hooks[2], 0);
        ASSERT_TRUE(RunUntil([] { return !Scheduler::IsBusy(); }));
        EXPECT_FALSE(Scheduler::Find("RootB"));

        test::RegisterScene(kA, "A");
        test::RegisterScene(kB, "B");
        Goto(kA);
        EXPECT_TRUE(IsShown("RootA"));
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(SchedulerTest, AClearedAliasIsLoadedAgain) {
    Start();
    Goto(kA);
    Scheduler::ClearScene(kA);
    Scheduler::ClearScene(kA);
    EXPECT_FALSE(Scheduler::Find("RootA"));
    // The alias is still registered: the next switch, though it goes to B, loads A again and keeps
    // it hidden.
    Goto(kB);
    ASSERT_TRUE(Scheduler::Find("RootA"));
    EXPECT_FALSE(IsShown("RootA"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

struct Policy {
    int memoryMb;
    bool whenForced, onRequest;
};

class CollectionTest : public SchedulerTest, public testing::WithParamInterface<Policy> {};

TEST_P(CollectionTest, FollowsTheDevicesMemory) {
    Start(GetParam().memoryMb);
    Scheduler::SetForceGC(true);
    Goto(kA);
    EXPECT_EQ(m_collected, GetParam().whenForced);
    Scheduler::SetForceGC(false);

    Scheduler::NextGotoGC();
    Goto(kB);
    EXPECT_EQ(m_collected, GetParam().onRequest);
    // The skipped time alone brings no collection, but once it has passed a new request is
    // honoured even at 4096, where the first was not.
    Time::Skip(601);
    Goto(kA);
    EXPECT_FALSE(m_collected) << "the request was used up";

    // Nothing but a weak table holds the inner one, so it turns nil only if the script machine's
    // own garbage was collected.
    Lua("litter = setmetatable({{}}, {__mode = 'v'})");
    Scheduler::NextGotoGC();
    Goto(kB);
    EXPECT_TRUE(m_collected);
    EXPECT_TRUE(Eval("litter[1]").IsNil());
}

INSTANTIATE_TEST_SUITE_P(, CollectionTest,
                         testing::Values(Policy{1024, true, true}, Policy{2048, false, true},
                                         Policy{4096, false, false}));

}  // namespace
}  // namespace rivod
