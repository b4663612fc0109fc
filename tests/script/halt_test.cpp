// A machine whose calls keep being stopped is stopped as a whole: past a few stops in a row, or a rhythm of stops
// faster than they are forgiven however it is spaced, it closes itself, whichever road called the scripts, and runs
// none of them again. A script stopped fewer times, or seldom, plays on. The calls of one frame share the limit and
// count as one stop.
#include <thread>

#include "engine/core/process_memory.h"
#include "script/class.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "script/script_looper.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using testing::HasSubstr;

TEST(StopMeterTest, HaltsOnStopsInARowAndOnAnyRhythmFasterThanTheForgiving) {
    struct Case {
        const char* name;
        int stops;
        /// Each stop's time in seconds, and its weight.
        std::vector<std::pair<double, double>> calls;
        /// The stop, from 1, at which the meter says to halt; 0 for none.
        int halts;
    };
    const auto every = [](double gap, int count) {
        std::vector<std::pair<double, double>> calls;
        for (int i = 0; i < count; ++i) calls.emplace_back(i * gap, 1);
        return calls;
    };
    const Case cases[] = {
        {"five in a row", 5, every(10, 8), 5},
        {"four in a row, then good behaviour", 5, every(10, 4), 0},
        {"at one moment", 3, every(0, 3), 3},
        // Spacing the stops past any window of the old kind only puts the end off.
        {"each 31 s after the one before", 5, every(31, 8), 5},
        {"each 140 s after the one before", 5, every(140, 10), 7},
        {"each 260 s after the one before", 5, every(260, 40), 24},
        {"one in each forgiving span", 2, every(300, 50), 0},
        {"a few far apart, then four in a row", 5, {{0, 1}, {1000, 1}, {2000, 1}, {2010, 1}, {2020, 1}, {2030, 1}}, 0},
        {"a stop that held the client for five limits", 5, {{0, 5}}, 1},
        {"no limit", 0, every(0, 10), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StopMeter meter;
        meter.Set(test.stops, 300);
        int halted = 0;
        for (std::size_t i = 0; i < test.calls.size(); ++i) {
            if (meter.Count(test.calls[i].first, test.calls[i].second) && halted == 0) {
                halted = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(halted, test.halts);
    }
}

constexpr double kSeconds = 0.1;
constexpr double kForgiving = 300;

class HaltTest : public test::ScriptTest {
protected:
    HaltTest() {
        Library(m_state, "Host").ServiceField<&HaltTest::Held::function>("held");
        m_looper = Make<ScriptLooper>();
        RegisterWaitFunctions(m_state, m_looper);
        m_state.Start();
        m_looper->SetState(m_state);
        SetLimits(m_state, {.seconds = kSeconds, .stops = 3, .stopSeconds = kForgiving});
        m_state.SetHaltHandler([this](const std::string& reason) { m_reasons.push_back(reason); });
        Lua(R"(
            ran = 0
            function forever() ran = ran + 1 while true do end end
            function good() ran = ran + 1 return ran end
            Loops = setmetatable({}, {__index = function() while true do end end}))");
    }

    struct Held {
        ScriptFunctionRef function;
    };

    /// Gives whether the call was stopped by the time limit. Each in a frame of its own, which has the limit to itself.
    bool StoppedCalling(std::string_view name) {
        Frames(1);
        try {
            m_state.GetFunction(name).Call();
        } catch (const TimeLimitError&) {
            return true;
        }
        return false;
    }

    engine::Handle<ScriptLooper> m_looper;
    std::vector<std::string> m_reasons;
};

TEST_F(HaltTest, AScriptStoppedTwiceThatThenBehavesPlaysOn) {
    EXPECT_TRUE(StoppedCalling("forever"));
    EXPECT_TRUE(StoppedCalling("forever"));
    Frames(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m_state.GetFunction("good").Call<int>(), 3 + i);
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());
}

TEST_F(HaltTest, StopsByEveryRoadCountTogetherAndTheThirdClosesTheMachine) {
    // A held function, a lookup through the machine's own helper, and a listener of a beat: each a road of its own.
    EXPECT_TRUE(StoppedCalling("forever"));
    Frames(1);
    EXPECT_THROW(m_state.Global("Loops.anything"), TimeLimitError);
    Frames(1);
    Lua("Host.held = good");
    const ScriptFunctionRef held = engine::Service<Held>().function;
    ASSERT_TRUE(held);
    Lua("UpdateBeat:Add(function() while true do end end)");
    EXPECT_TRUE(m_reasons.empty());
    Frames(1);

    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("calls into them kept being stopped: 3.0 stops' worth counted, of which one is "
                                        "forgiven every 300 s"));
    EXPECT_THAT(m_reasons[0], HasSubstr("the script ran for more than 0.1 s"));
    EXPECT_FALSE(m_state.IsOpen());
    // Every holder finds its reference gone, and calls through them run nothing and raise nothing.
    EXPECT_FALSE(held);
    EXPECT_NO_THROW(held.CallIfSet());
    EXPECT_THROW(held.Call(), base::Error);
    Frames(3);
    EXPECT_EQ(m_reasons.size(), 1u);
}

TEST_F(HaltTest, StopsThatTheForgivingOutpacesNeverHaltButSpacedOnesDo) {
    // By the engine's clock, which the meter reads: one stop in each forgiving span plays on for good.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(StoppedCalling("forever"));
        Frames(1, kForgiving);
    }
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());

    // Each 31 s after the one before, which no window of close stops would have counted together.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(StoppedCalling("forever"));
        Frames(1, 31);
    }
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_FALSE(m_state.IsOpen());
}

TEST_F(HaltTest, TheCallsOfAFrameShareTheLimitAndCountAsOneStop) {
    // Distinct functions, none of which overruns alone, so that no drop of one reaches the others; a frame's worth for
    // each of two frames.
    constexpr std::size_t kEach = 400;
    Lua(R"(
        function spin() local start = os.clock() while os.clock() - start < 0.002 do end end
        made = {}
        for i = 1, 800 do made[i] = function() spin() ran = ran + 1 end end
        tallies = {function() ran = ran + 1 end, function() ran = ran + 1 end})");
    const auto functions = [&](const char* name) {
        std::vector<ScriptFunctionRef> list;
        for (const Variant& function : m_state.Globals().Get(name).AsTable().Sequence()) {
            list.push_back(function.AsFunction());
        }
        return list;
    };
    const std::vector<ScriptFunctionRef> made = functions("made"), tallies = functions("tallies");
    ASSERT_EQ(made.size(), 2 * kEach);
    int ran = static_cast<int>(*m_state.Globals().Get("ran").AsNumber());

    for (std::size_t frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        const auto started = std::chrono::steady_clock::now();
        std::size_t ended = 0, stopped = 0;
        for (std::size_t i = frame * kEach; i < (frame + 1) * kEach; ++i) {
            try {
                made[i].Call();
                ended += stopped == 0;
            } catch (const TimeLimitError&) {
                ++stopped;
            }
        }
        // A call stopped as it begins runs not one instruction.
        EXPECT_THROW(tallies[frame].Call(), TimeLimitError);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // 400 calls of 2 ms take 0.8 s; past 0.1 s together, every later call of the frame is stopped as it begins.
        EXPECT_LT(took, 0.5);
        EXPECT_GT(ended, 0u);
        EXPECT_GT(stopped, kEach / 2);
        EXPECT_EQ(ended + stopped, kEach);
        EXPECT_TRUE(m_state.IsOpen());
        EXPECT_TRUE(m_reasons.empty());
        // The next frame has the limit anew.
        Frames(1);
        EXPECT_EQ(static_cast<int>(*m_state.Globals().Get("ran").AsNumber()), ran + static_cast<int>(ended));
        ran = static_cast<int>(*m_state.Globals().Get("ran").AsNumber());
    }
    // Each of the two frames counted once, however many calls it stopped: the third stop is the last.
    EXPECT_TRUE(StoppedCalling("forever"));
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_FALSE(m_state.IsOpen());
}

TEST_F(HaltTest, ScriptsThatKeepTheProcessAtTheMemoryCeilingAreClosedAndLetGoOfIt) {
    using engine::ProcessMemory;
    struct Uncapped {
        ~Uncapped() { ProcessMemory::SetCeiling(0); }
    } uncapped;
    ProcessMemory::GiveBack();
    SetLimits(m_state,
              {.seconds = 10, .processBytes = ProcessMemory::Estimate() + (64 << 20), .stops = 3, .stopSeconds = 300});
    Lua(R"(
        function burst() local made = {} while true do made[#made + 1] = ("x"):rep(2^20) .. #made end end
        kept = {}
        function hog() while true do kept[#kept + 1] = ("x"):rep(2^20) .. #kept end end)");
    const ScriptFunctionRef hog = m_state.GetFunction("hog");

    // Refused again and again, but what each call made is garbage once it has been refused: that is no stop.
    for (int i = 0; i < 5; ++i) EXPECT_THROW(m_state.GetFunction("burst").Call(), base::Error);
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());

    // Kept at the ceiling by what it holds: the first call that meets it closes the machine, which lets go of all.
    EXPECT_ANY_THROW(hog.Call());
    EXPECT_FALSE(m_state.IsOpen());
    Frames(1);
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("they kept the process past its memory ceiling"));
    EXPECT_FALSE(m_state.IsOpen());
    ProcessMemory::GiveBack();
    EXPECT_TRUE(ProcessMemory::Fits(0));
}

/// A ceiling a little above what the process holds, for the tests that meet it.
class HaltAtTheCeilingTest : public HaltTest {
protected:
    HaltAtTheCeilingTest() {
        engine::ProcessMemory::GiveBack();
        SetLimits(m_state, {.seconds = 10,
                            .processBytes = engine::ProcessMemory::Estimate() + (64 << 20),
                            .stops = 3,
                            .stopSeconds = kForgiving});
    }
    ~HaltAtTheCeilingTest() override { engine::ProcessMemory::SetCeiling(0); }
};

/// What a binding that weighs something too large for the ceiling does.
void AdmitAHugeThing() {
    static_cast<void>(engine::ProcessMemory::Admit(std::size_t{1} << 40));
}

TEST_F(HaltAtTheCeilingTest, CallsThatKeepBeingRefusedWhileCollectingBringsNothingBackStopTheScripts) {
    Library(m_state, "Huge").Function<&AdmitAHugeThing>("Make");
    // Twice refused, then the script gives up asking: it plays on.
    for (int i = 0; i < 2; ++i) {
        Frames(1);
        EXPECT_THROW(m_state.DoString("Huge.Make()"), base::Error);
    }
    Frames(1);
    EXPECT_EQ(m_state.GetFunction("good").Call<int>(), 1);
    EXPECT_TRUE(m_state.IsOpen());
    // Asking on in every frame, with nothing to let go of: the third refusal in a row stops it as a whole.
    Lua("UpdateBeat:Add(function() Huge.Make() end)");
    for (int i = 0; i < 5 && m_state.IsOpen(); ++i) Frames(1);
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("3 of their calls in a row were refused memory at the memory ceiling"));
    EXPECT_FALSE(m_state.IsOpen());
}

TEST_F(HaltAtTheCeilingTest, WhateverHoldsTheProcessPastTheCeilingBetweenCallsStopsTheScriptsAtTheNextFrame) {
    // The client's own memory, on another thread, for a moment only: nothing is stopped.
    std::thread([] {
        std::vector<char> moment(128 << 20, 'x');
        EXPECT_FALSE(engine::ProcessMemory::Fits(0));
    }).join();
    Frames(2);
    EXPECT_TRUE(m_state.IsOpen());
    // Held past the ceiling across a frame, as a worker's unpacking for the scripts would be.
    std::vector<char> held;
    std::thread([&] { held.assign(128 << 20, 'x'); }).join();
    Frames(1);
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("they kept the process past its memory ceiling"));
    EXPECT_FALSE(m_state.IsOpen());
}

/// The client's watch of its own frames, on the engine's stepped clock: a frame's real time is what the test steps.
/// Each case has a machine and a looper of its own.
class HaltOnSlowFramesTest : public test::EngineTest {
protected:
    struct Game {
        std::unique_ptr<ScriptState> state = std::make_unique<ScriptState>();
        engine::Handle<ScriptLooper> looper;
        std::vector<std::string> reasons;
    };

    std::unique_ptr<Game> Start(ScriptLimits limits) {
        auto game = std::make_unique<Game>();
        game->looper = Make<ScriptLooper>();
        RegisterWaitFunctions(*game->state, game->looper);
        game->state->Start();
        game->looper->SetState(*game->state);
        SetLimits(*game->state, limits);
        game->state->SetHaltHandler(
            [reasons = &game->reasons](const std::string& reason) { reasons->push_back(reason); });
        return game;
    }

    /// Checks that the game was stopped, for a reason that holds `why`, or was not; then lets go of its looper.
    void Ends(const Game& game, bool halts, std::string_view why) {
        EXPECT_EQ(!game.state->IsOpen(), halts);
        if (halts) {
            ASSERT_EQ(game.reasons.size(), 1u);
            EXPECT_THAT(game.reasons[0], HasSubstr(why));
        } else {
            EXPECT_TRUE(game.reasons.empty());
        }
        engine::Destroy(game.looper->Object());
        Frames(1);
    }

    static constexpr ScriptLimits kWatched{
        .seconds = 10, .stops = 3, .stopSeconds = 300, .slowFrameSeconds = 1, .slowSeconds = 30};
};

TEST_F(HaltOnSlowFramesTest, FramesOverASecondForHalfAMinuteStopTheScriptsAndShorterRunsDoNot) {
    struct Case {
        const char* name;
        int frameRate;
        /// Runs of frames: how many, and the seconds of each.
        std::vector<std::pair<int, double>> runs;
        bool halts;
        /// Whether the scripts switch the looper's object off first.
        bool looperOff = false;
    };
    const Case cases[] = {
        {"20 frames of 1.5 s", 60, {{20, 1.5}}, true},
        {"the same with the looper's object switched off", 60, {{20, 1.5}}, true, true},
        {"one frame that a host call held for 40 s", 60, {{1, 40}}, true},
        {"19 frames of 1.5 s, a short one, and 19 more", 60, {{19, 1.5}, {1, 0.5}, {19, 1.5}}, false},
        {"frames of a second and no more", 60, {{60, 1.0}}, false},
        {"a frame rate of 1, whose waits are no work", 1, {{40, 1.05}}, false},
        {"frames under 2 s at that rate, over a second of work each", 1, {{20, 1.9}}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Time::SetTargetFrameRate(test.frameRate);
        const auto game = Start(kWatched);
        if (test.looperOff) game->looper->Object()->SetActive(false);
        for (const auto& [count, seconds] : test.runs) {
            for (int i = 0; i < count && game->state->IsOpen(); ++i) Frames(1, seconds);
        }
        Ends(*game, test.halts, "the client's frames took longer than 1 s each for");
    }
    engine::Time::SetTargetFrameRate(60);
}

TEST_F(HaltOnSlowFramesTest, WithoutTheWatchSlowFramesPlayOn) {
    ScriptLimits unwatched = kWatched;
    unwatched.slowSeconds = 0;
    const auto game = Start(unwatched);
    Frames(40, 1.5);
    EXPECT_TRUE(game->state->IsOpen());
}

TEST_F(HaltOnSlowFramesTest, TheTimeLimitAnswersForTheFramesWhoseCallsItStoppedUpToTheLimit) {
    // Stops are never counted here: only the watch can stop the scripts.
    const auto game = Start({.seconds = 0.1, .stops = 0, .slowFrameSeconds = 0.5, .slowSeconds = 3});
    game->state->DoString("function forever() while true do end end");
    const auto stoppedFrames = [&](int count, double seconds) {
        for (int i = 0; i < count && game->state->IsOpen(); ++i) {
            Frames(1, seconds);
            if (!game->state->IsOpen()) break;
            EXPECT_THROW(game->state->GetFunction("forever").Call(), TimeLimitError);
        }
    };
    // Each frame is the limit and a little more.
    stoppedFrames(10, 0.55);
    EXPECT_TRUE(game->state->IsOpen());
    // Each is held well past the limit, as by a host call that nothing interrupts.
    stoppedFrames(10, 0.8);
    EXPECT_FALSE(game->state->IsOpen());
    ASSERT_EQ(game->reasons.size(), 1u);
    EXPECT_THAT(game->reasons[0], HasSubstr("the client's frames took longer than 0.5 s each"));
}

TEST_F(HaltOnSlowFramesTest, AProcessHeldWithinReachOfTheCeilingWhileWorkIsRefusedThereStopsTheScripts) {
    using engine::ProcessMemory;
    struct Uncapped {
        ~Uncapped() { ProcessMemory::SetCeiling(0); }
    } uncapped;
    struct Case {
        const char* name;
        /// Whether the ceiling lies just above what the process holds, or far above it.
        bool near;
        bool refused;
        bool halts;
    };
    const Case cases[] = {
        {"within reach, work refused in every frame", true, true, true},
        {"within reach, nothing refused", true, false, false},
        {"far under the ceiling, work refused in every frame", false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProcessMemory::GiveBack();
        const std::size_t held = ProcessMemory::Estimate();
        ScriptLimits limits = kWatched;
        // Without the stops' count, no other rule of the ceiling stops the scripts.
        limits.stops = 0;
        limits.processBytes = test.near ? held + held / 16 : 2 * held + (256 << 20);
        const auto game = Start(limits);
        Library(*game->state, "Huge").Function<&AdmitAHugeThing>("Make");
        if (test.refused) game->state->DoString("UpdateBeat:Add(function() Huge.Make() end)");
        // Half a second a frame, which is no slow frame.
        for (int i = 0; i < 120 && game->state->IsOpen(); ++i) Frames(1, 0.5);
        Ends(*game, test.halts, "within an eighth of its memory ceiling for 30 s");
        ProcessMemory::SetCeiling(0);
    }
}

}  // namespace
}  // namespace rivod::script
