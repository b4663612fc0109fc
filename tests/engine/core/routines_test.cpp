/*
 * Runs routines and delayed calls frame by frame and compares the numbers they recorded with an
 * expected list. A routine runs to its first wait as soon as it is started; after that it moves on
 * as the test advances frames, so the frame counts between two checks are part of what is checked.
 */
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

using testing::ElementsAre;

class Runner : public Component {
public:
    Routine Count(int times, float seconds) {
        for (int i = 0; i < times; ++i) {
            steps.push_back(i);
            co_await Seconds{seconds};
        }
    }

    Routine Fail() {
        co_await NextFrame{};
        throw base::Error("the child failed");
    }

    Routine Parent() {
        co_await Count(2, 0);
        co_await Fail();
        const auto released = [this] { return flag; };
        co_await Until(released);
        steps.push_back(100);
        co_await EndOfFrame{};
        steps.push_back(101);
    }

    // A coroutine keeps its parameters in its frame, so the pointer's use count tells the test
    // whether that frame still exists.
    Routine Ending(std::function<void()> end, std::shared_ptr<int> /*held*/) {
        co_await NextFrame{};
        end();
        steps.push_back(1);
        // Must not start once the routine has been ended: had the child run, the steps would read
        // 1, 0.
        co_await Count(1, 0);
    }

    std::vector<int> steps;
    bool flag = false;
};

using RoutinesTest = test::EngineTest;

TEST_F(RoutinesTest, WaitsAreInScaledTimeAndTakeAtLeastAFrame) {
    const auto runner = Make<Runner>();
    const RoutineId id = runner->StartRoutine(runner->Count(2, 0.5f));
    EXPECT_THAT(runner->steps, ElementsAre(0));
    Time::SetScale(0);
    RunFor(5);
    Time::SetScale(1);
    // Half a second takes 30 frames here and the time at scale 0 adds nothing, so 29 frames fall
    // just short.
    Frames(29);
    EXPECT_THAT(runner->steps, ElementsAre(0));
    Frames();
    EXPECT_THAT(runner->steps, ElementsAre(0, 1));
    Frames(30);
    EXPECT_FALSE(runner->IsRoutineRunning(id));
}

TEST_F(RoutinesTest, AParentOutlivesItsChildsError) {
    const auto runner = Make<Runner>();
    runner->StartRoutine(runner->Parent());
    Frames(10);
    EXPECT_THAT(runner->steps, ElementsAre(0, 1));
    EXPECT_THAT(m_log.Errors(), ElementsAre("the child failed"));
    runner->flag = true;
    Frames();
    EXPECT_THAT(runner->steps, ElementsAre(0, 1, 100, 101));
}

TEST_F(RoutinesTest, ARoutineThatEndsItselfRunsToItsNextWaitAndIsFreed) {
    const std::function<void(Runner&)> endings[] = {
        [](Runner& runner) { runner.StopAllRoutines(); },
        [](Runner& runner) {
            runner.Object()->SetActive(false);
            runner.Object()->SetActive(true);
        },
        [](Runner& runner) { DestroyImmediate(runner.Object()); },
    };
    for (const auto& ending : endings) {
        const auto runner = Make<Runner>();
        const auto held = std::make_shared<int>();
        runner->StartRoutine(runner->Ending([&] { ending(*runner); }, held));
        Frames(3);
        EXPECT_EQ(held.use_count(), 1);
        if (!runner) continue;
        EXPECT_THAT(runner->steps, ElementsAre(1));
    }
}

TEST_F(RoutinesTest, DelayedCallsFireOnInactiveObjectsButNotOnDestroyedOnes) {
    const auto runner = Make<Runner>();
    std::vector<int> calls;
    // Due at 0.25 s and then every 0.5 s: 0.25 and 0.75 fall on either side of the 3 at 0.5, and
    // 1.25 comes after the object is destroyed.
    runner->CallLater(
        0.25f, [&] { calls.push_back(1); }, 0.5f);
    runner->CancelCall(runner->CallLater(0.1f, [&] { calls.push_back(2); }));
    runner->CallLater(0.5f, [&] { calls.push_back(3); });
    runner->Object()->SetActive(false);
    RunFor(1);
    Destroy(runner);
    RunFor(1);
    EXPECT_THAT(calls, ElementsAre(1, 3, 1));
}

TEST_F(RoutinesTest, PausedTimeEntersTheWallClockButNoFrame) {
    const std::int64_t wall = Time::WallMicroseconds();
    m_runtime.SetPaused(true);
    Frames(1, 600);
    m_runtime.SetPaused(false);
    Frames(1, 0.5);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 0.5f);
    // 600 s paused and 0.5 s running make 600.5 s of wall time; the frame count and unscaled time
    // hold the second part alone.
    EXPECT_EQ(Time::WallMicroseconds() - wall, 600'500'000);
}

}  // namespace
}  // namespace rivod::engine
