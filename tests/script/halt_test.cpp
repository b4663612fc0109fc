// A machine whose calls keep being stopped is stopped as a whole: past a few stops close behind one another it
// closes itself, whichever road called the scripts, and runs none of them again. A script stopped fewer times, or
// seldom, plays on.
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
using Clock = StopWindow::Clock;

TEST(StopWindowTest, CountsStopsThatFollowCloselyNotTheTimeOfTheStoppedCalls) {
    struct Case {
        const char* name;
        int stops;
        /// Each stop's start and end, in seconds.
        std::vector<std::pair<double, double>> calls;
        /// The stop, from 1, at which the window says to halt; 0 for none.
        int halts;
    };
    const Case cases[] = {
        {"three in a row", 3, {{0, 10}, {10, 20}, {20, 30}}, 3},
        {"two and then good behaviour", 3, {{0, 10}, {10, 20}}, 0},
        {"a long gap starts the count again", 3, {{0, 10}, {10, 20}, {60, 70}, {70, 80}, {80, 90}}, 5},
        // Stopped calls that last longer than the window still follow one another closely.
        {"calls longer than the window", 3, {{0, 100}, {105, 200}, {209, 300}}, 3},
        {"a gap of the window itself is close", 2, {{0, 1}, {31, 32}}, 2},
        {"a gap just past it is not", 2, {{0, 1}, {31.5, 32}}, 0},
        {"no limit", 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 0},
    };
    const Clock::time_point origin = Clock::now();
    const auto at = [&](double seconds) {
        return origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StopWindow window;
        window.Set(test.stops, 30);
        int halted = 0;
        for (std::size_t i = 0; i < test.calls.size(); ++i) {
            if (window.Count(at(test.calls[i].first), at(test.calls[i].second)) && halted == 0) {
                halted = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(halted, test.halts);
    }
}

constexpr double kSeconds = 0.1;

class HaltTest : public test::ScriptTest {
protected:
    HaltTest() {
        Library(m_state, "Host").ServiceField<&HaltTest::Held::function>("held");
        m_looper = Make<ScriptLooper>();
        RegisterWaitFunctions(m_state, m_looper);
        m_state.Start();
        m_looper->SetState(m_state);
        SetLimits(m_state, {.seconds = kSeconds, .stops = 3, .stopSeconds = 30});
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

    /// Gives whether the call was stopped by the time limit.
    bool StoppedCalling(const ScriptFunctionRef& function) {
        try {
            function.Call();
        } catch (const TimeLimitError&) {
            return true;
        }
        return false;
    }

    engine::Handle<ScriptLooper> m_looper;
    std::vector<std::string> m_reasons;
};

TEST_F(HaltTest, AScriptStoppedTwiceThatThenBehavesPlaysOn) {
    EXPECT_TRUE(StoppedCalling(m_state.GetFunction("forever")));
    EXPECT_TRUE(StoppedCalling(m_state.GetFunction("forever")));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m_state.GetFunction("good").Call<int>(), 3 + i);
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());
}

TEST_F(HaltTest, StopsByEveryRoadCountTogetherAndTheThirdClosesTheMachine) {
    // A held function, a lookup through the machine's own helper, and a listener of a beat: each a road of its own.
    Lua("UpdateBeat:Add(function() while true do end end)");
    EXPECT_TRUE(StoppedCalling(m_state.GetFunction("forever")));
    EXPECT_THROW(m_state.Global("Loops.anything"), TimeLimitError);
    Lua("Host.held = good");
    const ScriptFunctionRef held = engine::Service<Held>().function;
    ASSERT_TRUE(held);
    Frames(1);

    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("3 calls into them were stopped, each within 30 s of the one before"));
    EXPECT_THAT(m_reasons[0], HasSubstr("the script ran for more than 0.1 s"));
    EXPECT_FALSE(m_state.IsOpen());
    // Every holder finds its reference gone, and calls through them run nothing and raise nothing.
    EXPECT_FALSE(held);
    EXPECT_NO_THROW(held.CallIfSet());
    EXPECT_THROW(held.Call(), base::Error);
    Frames(3);
    EXPECT_EQ(m_reasons.size(), 1u);
}

TEST_F(HaltTest, StopsFarApartNeverHalt) {
    SetLimits(m_state, {.seconds = kSeconds, .stops = 2, .stopSeconds = 0.05});
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(StoppedCalling(m_state.GetFunction("forever")));
        // Far more than the window, by the clock that the window reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());
}

TEST_F(HaltTest, ScriptsThatKeepTheProcessAtTheMemoryCeilingAreClosedAndLetGoOfIt) {
    using engine::ProcessMemory;
    struct Uncapped {
        ~Uncapped() { ProcessMemory::SetCeiling(0); }
    } uncapped;
    ProcessMemory::GiveBack();
    SetLimits(m_state,
              {.seconds = 10, .processBytes = ProcessMemory::Estimate() + (64 << 20), .stops = 3, .stopSeconds = 30});
    Lua(R"(
        function burst() local made = {} while true do made[#made + 1] = ("x"):rep(2^20) .. #made end end
        kept = {}
        function hog() while true do kept[#kept + 1] = ("x"):rep(2^20) .. #kept end end)");
    const ScriptFunctionRef hog = m_state.GetFunction("hog");

    // Refused again and again, but what each call made is garbage once it has been refused: that is no stop.
    for (int i = 0; i < 5; ++i) EXPECT_THROW(m_state.GetFunction("burst").Call(), base::Error);
    EXPECT_TRUE(m_state.IsOpen());
    EXPECT_TRUE(m_reasons.empty());

    // Kept at the ceiling by what it holds, three calls in a row: the machine closes and lets go of all of it.
    for (int i = 0; i < 3 && m_state.IsOpen(); ++i) EXPECT_ANY_THROW(hog.Call());
    Frames(1);
    ASSERT_EQ(m_reasons.size(), 1u);
    EXPECT_THAT(m_reasons[0], HasSubstr("they kept the process past its memory ceiling"));
    EXPECT_FALSE(m_state.IsOpen());
    ProcessMemory::GiveBack();
    EXPECT_TRUE(ProcessMemory::Fits(0));
}

}  // namespace
}  // namespace rivod::script
