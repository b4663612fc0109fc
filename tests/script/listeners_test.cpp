// The roads by which the host calls a script's function again and again. One that the time limit stopped is dropped
// and logged as dropped; the others stay, whether they fail or only take long, and those that its frame had no time
// left for run in the next.
#include "script/class.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "script/script_looper.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr double kSeconds = 0.2;
constexpr char kStopped[] = "the script ran for more than 0.2 s without returning";

struct Held {
    ScriptFunctionRef first;
    ScriptFunctionRef second;
};

class ListenersTest : public test::ScriptTest {
protected:
    ListenersTest() {
        Library(m_state, "Host")
            .Function("Call", [](const ScriptFunctionRef& function) { function.Call(); })
            .ServiceField<&Held::first>("first")
            .ServiceField<&Held::second>("second");
        const auto looper = Make<ScriptLooper>();
        RegisterWaitFunctions(m_state, looper);
        m_state.Start();
        looper->SetState(m_state);
        SetLimits(m_state, {.seconds = kSeconds});
        // Counts by name. `slow` does far more than one period of the watchdog's hook, and ends.
        Lua(R"(
            calls = {}
            function count(name) calls[name] = (calls[name] or 0) + 1 end
            function forever() count("forever") while true do end end
            function beside() count("beside") end
            function failing() count("failing") error("an ordinary failure") end
            function slow() count("slow") local sum = 0 for i = 1, 300000 do sum = sum + i end end)");
    }

    int Calls(std::string_view name) {
        return static_cast<int>(Eval("calls." + std::string(name) + " or 0").AsNumber().value_or(-1));
    }

    Held& m_held = engine::Service<Held>();
};

TEST_F(ListenersTest, OnlyTheStoppedListenerOfABeatIsDroppedAndTheRestOfItsFrameWaitForTheNext) {
    for (const std::string beat : {"UpdateBeat", "LateUpdateBeat", "FixedUpdateBeat"}) {
        SCOPED_TRACE(beat);
        Lua("calls = {} " + beat + ":Add(beside) " + beat + ":Add(forever) " + beat + ":Add(failing) " + beat +
            ":Add(slow)");
        // The stopped call used up the first frame's time, which the calls of a frame share.
        Frames(3, 0.021);
        EXPECT_EQ(Calls("forever"), 1);
        EXPECT_EQ(Calls("beside"), 3);
        EXPECT_EQ(Calls("failing"), 2);
        EXPECT_EQ(Calls("slow"), 2);
        EXPECT_EQ(Eval(beat + ":Count()"), Variant(3));
        EXPECT_EQ(m_log.Count("an ordinary failure"), 2);
        EXPECT_EQ(m_log.Count("which is dropped"), 1);
        EXPECT_THAT(m_log.Errors(),
                    Contains(AllOf(HasSubstr("the time limit stopped a listener of " + beat), HasSubstr(kStopped),
                                   HasSubstr("stack traceback:"), HasSubstr("chunk:4:"))));
        Lua(beat + ":Clear()");
        m_log.Clear();
    }
}

TEST_F(ListenersTest, AFunctionThatTheHostHoldsIsDroppedForEveryHolder) {
    // Called every frame, as the host's controls and lists call what scripts gave them.
    Lua("Host.first, Host.second = forever, beside");
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        m_held.second.CallIfSet();
        m_held.first.CallIfSet();
    }
    Frames(1);
    EXPECT_EQ(Calls("forever"), 1);
    EXPECT_EQ(Calls("beside"), 3);
    EXPECT_EQ(m_log.Count("which the host calls no more"), 1);

    // Any other holder of the same function, and any form of call, gets a function that does nothing.
    Lua("Host.second = forever");
    EXPECT_NO_THROW(m_held.second.Call());
    EXPECT_TRUE(m_held.second.CallList({}).empty());
    EXPECT_EQ(Calls("forever"), 1);

    // An ordinary error and a long call stay.
    Lua("Host.first, Host.second = failing, slow");
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_THROW(m_held.first.CallIfSet(), base::Error);
        m_held.second.CallIfSet();
    }
    EXPECT_EQ(Calls("failing"), 3);
    EXPECT_EQ(Calls("slow"), 3);
}

TEST_F(ListenersTest, OnlyTheOutermostCallIsDroppedAndNeverAHelper) {
    // The inner function was stopped for the time of the one around it, which is the one dropped.
    Lua("function inner() count('inner') while true do end end function outer() count('outer') Host.Call(inner) end");
    Lua("Host.first, Host.second = outer, inner");
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        m_held.first.CallIfSet();
    }
    Frames(1);
    EXPECT_EQ(Calls("outer"), 1);
    EXPECT_THROW(m_held.second.Call(), TimeLimitError);
    Frames(1);
    EXPECT_EQ(Calls("inner"), 2);

    // The machine's own helpers run whatever a script gives them, and stay.
    const ScriptTableRef endless = Eval("setmetatable({}, {__index = function() while true do end end})").AsTable();
    EXPECT_THROW(endless.Get("key"), TimeLimitError);
    Frames(1);
    EXPECT_EQ(m_state.Globals().Get("calls").AsTable().Get("outer"), Variant(1));
}

TEST_F(ListenersTest, ACoroutineThatNeverWaitsAgainIsDroppedAndTheOthersGoOn) {
    Lua(R"(
        local function every(body) return function() while true do body() Yield() end end end
        -- The stopped one last, since it uses up its frame's time, and the calls after it in the frame are skipped.
        StartCoroutine(every(beside))
        StartCoroutine(every(slow))
        StartCoroutine(function() Yield() failing() end)
        StartCoroutine(function() Yield() forever() end)
        -- How deep coroutines may nest, counted as they start.
        function depth() local n = 0 local function deeper() n = n + 1 StartCoroutine(deeper) end pcall(deeper) return n end
        before = depth())");
    m_log.Clear();
    Frames(4);
    EXPECT_EQ(Calls("forever"), 1);
    EXPECT_EQ(Calls("failing"), 1);
    EXPECT_GE(Calls("beside"), 4);
    EXPECT_EQ(Calls("beside"), Calls("slow"));
    EXPECT_EQ(m_log.Count("which the host calls no more"), 1);
    EXPECT_THAT(m_log.Errors(), Contains(AllOf(HasSubstr("which the host calls no more"), HasSubstr(kStopped),
                                               HasSubstr("stack traceback:"))));
    // The stop left the count of nested coroutines as it was.
    Lua("same(depth(), before)");
}

}  // namespace
}  // namespace rivod::script
