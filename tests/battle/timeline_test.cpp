/*
 * Tests the timelines that drive a battle, and the stage's effects, camera and formation. Most
 * timeline tests use a probe command that writes down each play, stop and show with the frame
 * counter's value, and compare that list with the expected one. The probe and the fixture meet in
 * a shared Calls service, since probes are created from JSON and cannot be handed a reference.
 * Starting a run normally handles its first frame at once and each tick handles one more, so the
 * counter names the next frame when read between ticks. Many tests end by checking that
 * completions, pools, clock and subscriptions are back in order.
 */
#include "battle/stage/battle_camera.h"
#include "battle/timeline/host_cmt_base.h"
#include "engine/math/random.h"
#include "stage_fixture.h"

namespace rivod::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Formation = HostBattleFormation;

struct Calls {
    std::vector<std::string> lines;
    // Lets a test run code in the middle of a command's Play, for instance to clear the stage
    // there.
    base::Action<> onPlay;
};

/// Notes what the timeline asks of it, as "play 8".
class HostCmtProbe : public HostCmtBase {
    // The note is written before onPlay runs. If onPlay ends the run, the resulting stop is then
    // listed after its play.
    void Play() override {
        HostCmtBase::Play();
        Note("play");
        engine::Service<Calls>().onPlay();
    }
    void Stop(bool force) override {
        HostCmtBase::Stop(force);
        Note(force ? "force" : "stop");
    }
    // Writes a note and does not pass the call on to the base class.
    void Show(bool show) override { Note(show ? "show" : "hide"); }

    void Note(const std::string& call) {
        engine::Service<Calls>().lines.push_back(call + " " + std::to_string(Timeline().GetCurrentFrame()));
    }
};
// Registers the name that AddTimeline forms from "Probe", so the JSON can create this component.
RIVOD_COMPONENT(HostCmtProbe, "HostCmtProbe");

class TimelineTest : public StageTest {
protected:
    // The callback is attached after Play has returned, so a first run that ends inside Play goes
    // uncounted. A reused instance keeps the callback from its earlier run.
    Timeline Counted(Timeline timeline) {
        timeline->CompleteCallFunc = [this] { ++m_completions; };
        return timeline;
    }

    std::vector<std::string>& m_calls = engine::Service<Calls>().lines;
    int m_completions = 0;
};

TEST_F(TimelineTest, WindowsRoundHalfToEvenAndStopsComeBeforePlays) {
    // Seconds become frames at 30 a second, with halves going to the even number: 0.25 is 7.5 and
    // becomes 8, 0.75 is 22.5 and becomes 22.
    AddTimeline("Skill", "",
                {R"(Probe "Start": 0.75, "End": 9)", R"(Probe "Start": 0.25, "End": 0.75)",
                 R"(Probe "Start": 0.1, "End": 0.1)"});
    const Timeline timeline = Counted(Play("Skill"));
    Ticks(29);
    EXPECT_EQ(m_completions, 0);
    Ticks(1);
    // The window from 3 to 3 is empty and gets a stop without a play. At 22 the second probe stops
    // before the first one plays, although the first comes earlier in the list. An end of 9
    // seconds lies beyond the timeline, so that probe stops with it at 30.
    EXPECT_THAT(m_calls, ElementsAre("stop 3", "play 8", "stop 22", "play 22", "stop 30"));
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(InstancesInUse(), 0);

    // The instance is used again, and keeps its completion.
    EXPECT_EQ(Play("Skill"), timeline);
    timeline->Stop(true);
    // A second stop changes nothing: the completion count rises from 1 to 2, not to 3.
    timeline->Stop(true);
    EXPECT_EQ(m_completions, 2);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(TimelineTest, ALoopRepeatsUntilItIsStopped) {
    AddTimeline("Loop", R"("IsLoop": true, "LoopStart": 10, "LoopEnd": 20)", {R"(Probe "Start": 0.3, "End": 0.5)"});
    const Timeline timeline = Counted(Play("Loop"));
    // Play handles frame 0, 20 ticks handle 1 to 20, and 11 more handle 10 to 20, as a lap
    // includes both ends. The counter has then just gone back to 10.
    Ticks(31);
    // The second lap enters at 10, inside the window from 9 to 15, so the probe plays there
    // instead of waiting for its start.
    EXPECT_THAT(m_calls, ElementsAre("play 9", "stop 15", "play 10", "stop 15"));
    EXPECT_EQ(timeline->GetCurrentFrame(), 10);
    timeline->StopLoop();
    // From 10 to the end at 30 there are 21 frames to handle, both included.
    Ticks(21);
    EXPECT_EQ(m_completions, 1);

    m_calls.clear();
    // With the last argument true the run begins at the loop's start and is hidden straight away.
    // The counter has already moved on to 11 by then.
    Stage::PlayTimeLine("Loop", m_hero->Object(), {}, PlayTimeLineMode::DEFAULT_MODE, true);
    EXPECT_THAT(m_calls, ElementsAre("play 10", "hide 11"));
}

TEST_F(TimelineTest, DungeonModeWaitsForTheFirstTick) {
    AddTimeline("Walk", "", {"Probe"});
    // This mode handles nothing inside the call; frame 0 waits for the first tick.
    Stage::PlayTimeLine("Walk", m_hero->Object(), {}, PlayTimeLineMode::DUNGEON_MODE);
    EXPECT_THAT(m_calls, IsEmpty());
    Ticks(1);
    EXPECT_THAT(m_calls, ElementsAre("play 0"));
}

TEST_F(TimelineTest, ThePauseHoldsOnlyPausableTimelinesAndAStopDropsEverySubscription) {
    AddTimeline("Held", "", {});
    AddTimeline("Free", R"("IsCanPause": false)", {});
    const Timeline held = Counted(Play("Held")), free = Counted(Play("Free"));
    Stage::Pause(true);
    Ticks(5);
    Stage::Pause(false);
    Ticks(2);
    // Both runs stood at 1 after Play. The held one gets the two ticks after the pause and reaches
    // 3, the free one gets all seven and reaches 8.
    EXPECT_EQ(held->GetCurrentFrame(), 3);
    EXPECT_EQ(free->GetCurrentFrame(), 8);

    // The flag changes while the run is subscribed to the pause. Stopping must still drop that
    // subscription, whatever the flag says by then.
    held->IsCanPause = false;
    Stage::StopAllTimeLine();
    EXPECT_EQ(m_completions, 2);
    EXPECT_FALSE(Stage::OnPause());
    EXPECT_FALSE(Stage::OnStop());
}

TEST_F(TimelineTest, RandomCameraModePlaysInAboutOneRunOfFive) {
    // A fixed seed makes the draw repeatable. At a chance near a fifth, the spread over 1000 runs
    // is about 13, so a tolerance of 40 is some three times that.
    engine::Service<engine::Random>().Seed(7);
    AddTimeline("Instant", R"("Length": 0)", {});
    int played = 0;
    for (int run = 0; run < 1000; ++run) {
        played += Play("Instant", CameraAnimMode::RANDOM)->CameraMode() == CameraAnimMode::RANDOM;
    }
    EXPECT_NEAR(played, 202, 40);
    // Each of these runs ended inside Initialize, and still went back to its pool.
    EXPECT_EQ(Pools().GetPools().Get("Instant")->GetAllCount(), 1);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(TimelineTest, TheCompletionMayStartTheSameInstanceAgain) {
    // At 30 frames a second, 0.034 is 1.02 and becomes 1, and 0.067 is 2.01 and becomes 2.
    AddTimeline("Skill", R"("Length": 3)", {R"(Probe "Start": 0.034, "End": 0.067)"});
    Play("Skill")->CompleteCallFunc = [this] {
        // The replay keeps this same callback. The test for the first completion stops it from
        // starting runs for ever.
        if (++m_completions == 1) Stage::PlayTimeLine("Skill", m_hero->Object(), {}, PlayTimeLineMode::DEFAULT_MODE);
    };
    Ticks(6);
    EXPECT_THAT(m_calls, ElementsAre("play 1", "stop 2", "play 1", "stop 2"));
    EXPECT_EQ(m_completions, 2);
    EXPECT_EQ(InstancesInUse(), 0);
}

TEST_F(TimelineTest, ClearingTheStageFromInsideATickLeavesNothingBehind) {
    AddTimeline("Short", R"("Length": 2)", {R"(EffectOnNode "Prefab": "fx:Spark")"});
    AddTimeline("Long", "",
                {R"(Probe "Start": 0.1)", R"(Probe "Start": 0.1)", R"(Track "Prefab": "fx:Spark")",
                 R"(TimeScale "TimeScaleRate": 0.9)"});
    // The short run ends at the second tick and clears the stage while the long one is still
    // going. That run is completed by the clearing, and its probes, due at frame 3, get neither a
    // play nor a stop.
    Play("Short")->CompleteCallFunc = [] { Stage::Clear(); };
    Counted(Play("Long"));
    Ticks(5);
    EXPECT_EQ(m_completions, 1);
    EXPECT_THAT(m_calls, IsEmpty());

    engine::Service<Calls>().onPlay = [] { Stage::Clear(); };
    Counted(Play("Long"));
    Ticks(6);
    // Both probes are due at frame 3. The first clears the stage from its Play, so it is stopped
    // at once and the second must not start any more.
    EXPECT_THAT(m_calls, ElementsAre("play 3", "stop 3"));
    EXPECT_EQ(m_completions, 2);

    // Clearing has to undo everything: pools, effect objects, the reference to the template and
    // the changed time scale.
    EXPECT_EQ(Pools().GetPools().Size(), 0u);
    EXPECT_EQ(Stage::GetSkillRoot()->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(m_content->references["Long"], 0);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(TimelineTest, APoolClearedUnderARunGivesTheClockBack) {
    AddTimeline("Slow", "", {R"(TimeScale "TimeScaleRate": 0.5)"});
    Play("Slow");
    Ticks(2);
    ASSERT_EQ(engine::Time::Scale(), 0.5f);
    // The pool is removed while its run is active. The run must still restore the clock and drop
    // its stop subscription.
    Pools().Clear(true, "Slow");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(Stage::OnStop());
}

TEST_F(TimelineTest, WhateverIsMissingTheRunCompletesAndReturnsItsObjects) {
    AddTimeline("Skill", R"("Length": 10)",
                {R"(EffectOnNode "Prefab": "fx:Spark", "EffectNode": "CAST")", R"(Track "Prefab": "fx:Spark")",
                 "EffectOnPos", R"(UIEffect "Prefab": "fx:Spark")", "CameraAnim", "CameraNearFar", "Audio",
                 R"(Animation "End": 0.2, "FadeToNone": true)", "TurnTo", "Move"});
    // Takes away more from case to case: first just the socket, then the target, then the owner,
    // and last an owner that is no actor. Each run must log its message and still complete once.
    const struct {
        Handle<SceneObject> owner, target;
        const char* logged;
    } cases[] = {
        {m_hero->Object(), m_foe->Object(), "[GetRoot]no this node On Actor:Unit,node:Socket_Cast"},
        {m_hero->Object(), {}, "[HostCmtTimeLineCtrl.Initialize]Skill(Clone) error"},
        {{}, {}, "[HostCmtAnimation.Play]no OwnerActor on HostCmtTimeLineCtrl"},
        {SceneObject::Create(), {}, "[HostCmtAnimation.Play]no HostActorCtrl on OwnerActor"},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.logged);
        m_completions = 0;
        Counted(Play("Skill", run.owner, run.target));
        Ticks(10);
        EXPECT_TRUE(m_log.Contains(run.logged));
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(InstancesInUse(), 0);
        EXPECT_TRUE(m_camera->GetComponent<BattleCamera>()->IsEnabled());
    }
    EXPECT_TRUE(m_log.Contains("[HostCmtTimeLineCtrl]Skill(Clone) error"));
    EXPECT_TRUE(m_log.Contains("CreateEffect:kPool == null"));
    EXPECT_TRUE(m_log.Contains("[HostCmtUIEffect]no UI node:UICanvas//GUIRoot//"));

    Counted(Play("Skill"));
    // The owner disappears during the run. The count stood at 1 after the last case, so 2 means
    // that this run completed too.
    engine::DestroyImmediate(m_hero->Object());
    Ticks(10);
    EXPECT_EQ(m_completions, 2);
    EXPECT_EQ(InstancesInUse(), 0);
}

TEST_F(TimelineTest, WhatIsNoTimelineIsLogged) {
    AddTemplate("Plain", "{}");
    EXPECT_FALSE(Play("Absent"));
    EXPECT_FALSE(Play("Plain"));
    EXPECT_TRUE(m_log.Contains("[PlayTimeLine]PlayTimeLine:kPool == null"));
    EXPECT_TRUE(m_log.Contains("[PlayTimeLine]no HostCmtTimeLineCtrl:Plain"));
    // "Plain" can be pooled but has no timeline component, so the copy that was taken out has to
    // go back.
    EXPECT_EQ(InstancesInUse(), 0);
}

TEST_F(TimelineTest, EachInstanceHasItsOwnEffectPoolsAndReplayingMakesNothingNew) {
    AddTimeline("Skill", R"("Length": 2)", {R"(EffectOnNode "Prefab": "fx:Spark")", "Move"});
    // The two runs overlap, so they are two instances. Each effect pool's name ends in its
    // command's instance id, which keeps them apart.
    const Timeline first = Play("Skill"), second = Play("Skill");
    EXPECT_THAT(first->GetTimelineSubPrefabList(), ElementsAre("Spark"));
    for (const Timeline timeline : {first, second}) {
        EXPECT_TRUE(Pools().CheckPoolExist("Spark" + std::to_string(timeline->TimeLines[0]->InstanceId())));
    }
    Ticks(2);

    // Counted after both runs have ended and gone back. From here on a replay may create no entity
    // that outlives it.
    const int entities = engine::Entity::LiveCount();
    for (int run = 0; run < 100; ++run) {
        Play("Skill");
        Ticks(2);
    }
    EXPECT_EQ(engine::Entity::LiveCount(), entities);
}

TEST_F(StageTest, EffectsAreReleasedOnTimeUnlessThePauseHoldsThem) {
    AddTemplate("Puff", "{}");
    // The last argument ties the effect to the pause: it outlasts two paused seconds and goes
    // within 1.1 seconds afterwards. The one at a fixed position ends during the pause, and the
    // one with a duration of 0 stays until Release.
    const auto held = Stage::CreateEffect("Puff", m_hero->Object(), true, 1, true);
    const auto timed = Stage::PlayEffectOnPosition("Puff", {1, 2, 3}, 1);
    const auto lasting = Stage::CreateEffect("Puff", m_foe->Object(), true, 0);
    EXPECT_THAT(timed->GetTransform()->Position(), Near({1, 2, 3}));
    EXPECT_THAT(lasting->GetTransform()->Position(), Near(kFoePlace));
    EXPECT_EQ(lasting->GetTransform()->Parent(), m_hero->GetTransform()) << "the pool keeps its first parent";

    Stage::Pause(true);
    RunFor(2);
    EXPECT_TRUE(held->IsInitialized());
    EXPECT_FALSE(timed->IsInitialized());
    Stage::Pause(false);
    RunFor(1.1);
    EXPECT_EQ(InstancesInUse(), 1);
    Stage::Release();
    EXPECT_EQ(InstancesInUse(), 0);
}

TEST_F(StageTest, TheBattleCameraLooksAtNodesAndUnits) {
    Stage::CameraLookAtPos(3, true);
    EXPECT_THAT(m_camera->Position(), Near(kCameraPlace)) << "the rig has not been looked up";
    ASSERT_TRUE(Stage::GetBattleCameraRoot());
    // Node 3 is at (5, 2, 0) and the default distance is 10, which gives (5, 2, -10). Number 6 is
    // out of range and 1 has no node; both are logged and leave the camera where it is.
    Stage::CameraLookAtPos(3, true);
    Stage::CameraLookAtPos(6);
    Stage::CameraLookAtPos(1);
    EXPECT_THAT(m_camera->Position(), Near({5, 2, -10}));
    EXPECT_THAT(m_log.Errors(),
                ElementsAre("[CameraLookAtPos]pos is out of range", "[GetBattleCamera]no target pos:1"));

    Stage::CameraLookAtPos(2);
    // Without the second argument the camera glides. Its x has to fall with every frame and must
    // not pass below 0; a standstill fails the assertion and so ends the loop.
    for (float last = 5; last > 0.01f; last = m_camera->Position().x) {
        Frames();
        ASSERT_THAT(m_camera->Position().x, testing::AllOf(testing::Ge(0), testing::Lt(last)));
    }

    const auto own = m_hero->Object()->AddComponent<CamCfg>();
    own->offset_config = {0, 0, 4};
    own->vectorSmooth = 0.1f;
    own->rotationSmooth = 0;
    // The hero stands at x = -3 and looks along +x, so his own distance of 4 puts the camera at
    // -7. The evolution's distance of 2 puts it at -5.
    Stage::CameraLookAtActor(m_hero, false);
    RunFor(2);
    EXPECT_THAT(m_camera->Position(), Near({-7, 0, 0}));
    EXPECT_THAT(m_camera->Forward(), Near({1, 0, 0}));
    Stage::CameraLookAtActor(m_hero, true);
    RunFor(2);
    EXPECT_THAT(m_camera->Position(), Near({-5, 0, 0})) << "the evolution record wins";
}

TEST_F(StageTest, TheFormationNumbersItsSlotsRowByRow) {
    EXPECT_THAT(Formation::GetFormationCenterPos(2), Near({4, 0, 2}));
    // Slot 4 is in the second row, and the front of that row is slot 3.
    EXPECT_THAT(Formation::GetColumnFrontPos(2, 4), Near({3, 0, 4}));
    EXPECT_THAT(Formation::GetRowCenter(1, 3), Near({-4, 0, 4}));
    // A force without places has its centre at the origin, while asking for one of its rows
    // throws.
    EXPECT_THAT(Formation::GetFormationCenterPos(9), Near({}));
    EXPECT_THROW(Formation::GetRowCenter(9, 1), base::Error);
    EXPECT_THROW(Formation::GetColumnFrontPos(1, 5), base::Error);
    Formation::SetFormationPos(3, 1, {8, 0, 0});
    EXPECT_THAT(Formation::GetRowCenter(3, 1), Near({4, 0, 0})) << "divided by the grid's columns";

    Formation::SetFormationSize(4, 3, 1.5f);
    // With three columns, slot 6 is column 3 of row 2; the column comes first in the pair. Slot 0
    // is not rejected here and comes out as the last column of row 0.
    EXPECT_EQ(Formation::FormationIDToRC(6), (FormationRC{3, 2}));
    EXPECT_EQ(Formation::FormationIDToRC(0), (FormationRC{3, 0}));
    EXPECT_THAT(*Formation::GetSameRowIds(5), ElementsAre(4, 5, 6));
    EXPECT_THAT(*Formation::GetSameColIds(5), ElementsAre(2, 5, 8, 11));

    // The setter accepts these sizes, and the lookup must throw instead of calculating with them:
    // a remainder by 0 is undefined, INT_MIN divided by -1 overflows, and so does INT_MAX times 2.
    for (const auto& [rows, columns] : {std::pair{2, 0}, {2, -1}, {-1, 2}, {INT_MAX, 2}}) {
        Formation::SetFormationSize(rows, columns, 0);
        EXPECT_THROW(Formation::GetSameColIds(INT_MIN), base::Error);
    }
}

}  // namespace
}  // namespace rivod::test
