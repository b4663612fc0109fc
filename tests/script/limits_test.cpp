#include "script/sandbox/limits.h"

#include <thread>

#include "engine/core/call_deadline.h"
#include "script/class.h"
#include "script/machine/machine.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

constexpr double kSeconds = 0.2;
constexpr std::size_t kBytes = 32 << 20;

struct Calls {
    std::function<void()> onClose;
    /// The host's slow calls that began, of either kind.
    int naps = 0;
};

/// A slow native call that knows nothing of the limit.
constexpr auto kNap = std::chrono::milliseconds(50);

/// Hostile scripts against a machine with low limits. Each case must end in its error, and the machine must run
/// scripts afterwards.
class LimitsTest : public test::ScriptTest {
protected:
    LimitsTest() {
        Library(m_state, "Host")
            .Function("Call", [](const ScriptFunctionRef& function) { function.Call(); })
            .Function("Close", [] { engine::Service<Calls>().onClose(); })
            .Function("Nap",
                      [] {
                          ++engine::Service<Calls>().naps;
                          std::this_thread::sleep_for(kNap);
                      })
            // A wait of the host that keeps to the deadline of the call from the script.
            .Function("Wait", [](double seconds) {
                ++engine::Service<Calls>().naps;
                const Clock::time_point end =
                    Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
                while (Clock::now() < end) {
                    engine::CallDeadline::Check();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        engine::Service<Calls>().onClose = [this] { m_state.Close(); };
        SetLimits(m_state, {.seconds = kSeconds, .bytes = kBytes});
    }

    /// The error of the chunk, or a failure when it has none.
    /// Each in a frame of its own, since the calls of one frame share the time limit.
    std::string ErrorOf(const std::string& chunk) {
        Frames(1);
        try {
            m_state.DoString(chunk, "hostile");
        } catch (const base::Error& error) {
            return error.what();
        }
        ADD_FAILURE() << "no error from " << chunk;
        return {};
    }

    void ExpectScriptsRun() {
        Frames(1);
        EXPECT_EQ(Eval("(function() local t = {} for i = 1, 10000 do t[i] = {i} end return #t end)()"), Variant(10000));
    }

    std::size_t Used() { return m_state.GetMachine().limits.Used(); }
};

TEST_F(LimitsTest, ACallThatRunsPastTheLimitIsStoppedWithATraceback) {
    const char* const cases[] = {
        "while true do end",
        "local i = 0 while true do i = i + 1 end",
        "local function again() return again() end again()",
        // Catching the error only brings it back.
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        "xpcall(function() while true do end end, coroutine.wrap(function() while true do end end))",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "coroutine.wrap(function() while true do end end)()",
        "Host.Call(function() while true do pcall(Host.Call, function() while true do end end) end end)",
        // Calls back into the host that each return at once count as one long call.
        "while true do Host.Call(function() end) end",
        "while true do local text = ('x'):rep(100) .. tostring({}) end",
    };
    for (const char* chunk : cases) {
        SCOPED_TRACE(chunk);
        const Clock::time_point start = Clock::now();
        const std::string error = ErrorOf(chunk);
        const std::chrono::duration<double> took = Clock::now() - start;
        EXPECT_THAT(error, HasSubstr("the script ran for more than 0.2 s without returning"));
        EXPECT_THAT(error, HasSubstr("stack traceback:"));
        EXPECT_GE(took.count(), kSeconds);
        EXPECT_LT(took.count(), kSeconds + 1);
        ExpectScriptsRun();
    }
}

TEST_F(LimitsTest, OnlyTheCallThatOverranMeetsTheError) {
    // Calls that end about as the limit passes: the hook set for one of them must raise nothing in the next. They
    // spin by the limit's own clock, real time, which a loaded machine gives the thread only in part.
    Library(m_state, "Wall").Function("Seconds", [] {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    });
    // A function that the limit stopped is dropped, so each spin is a function of its own. It gives the time it spun.
    const auto spin = [&](double seconds) {
        Frames(1);
        Lua(R"(
            function Spin(seconds)
                local start = Wall.Seconds()
                while Wall.Seconds() < start + seconds do end
                return Wall.Seconds() - start
            end)");
        const double spun = m_state.GetFunction("Spin").Call<double>(seconds);
        EXPECT_GE(spun, seconds);
    };
    Lua(R"(
        function Quick()
            local sum = 0
            for i = 1, 20000 do sum = sum + i end
            return sum
        end)");
    const ScriptFunctionRef quick = m_state.GetFunction("Quick");
    int stopped = 0;
    // From just within the limit to half again past it, so that the rounds straddle the moment the watchdog stops a
    // call however late it looks.
    for (int round = 0; round < 30; ++round) {
        try {
            spin(kSeconds * (0.9 + 0.6 * round / 30));
        } catch (const base::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr("without returning"));
            ++stopped;
        }
        Frames(1);
        EXPECT_EQ(quick.Call<double>(), 20000.0 * 20001 / 2);
    }
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30);

    // The next frame has the whole limit again.
    EXPECT_THAT(ErrorOf("while true do end"), HasSubstr("without returning"));
    EXPECT_NO_THROW(spin(kSeconds / 2));
}

TEST_F(LimitsTest, AMachineClosedWhileItOverrunsGoesOnceTheCallReturns) {
    EXPECT_THAT(ErrorOf("Host.Close() while true do end"), HasSubstr("without returning"));
    EXPECT_FALSE(m_state.IsOpen());
    // Machines that come and go while the watchdog looks at them.
    for (int round = 0; round < 20; ++round) {
        ScriptState state;
        SetLimits(state, {.seconds = 0.01});
        EXPECT_THROW(state.DoString("while true do end"), base::Error);
    }
}

TEST_F(LimitsTest, NoLimitIsNoStopAndTheCompilerIsOff) {
    SetLimits(m_state, {});
    Lua("local stop = os.clock() + 0.4 while os.clock() < stop do end");
    const Machine::Scope scope(m_state.GetMachine());
    lua_State* lua = scope.Lua();
    lua_getfield(lua, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(lua, -1, "jit");
    lua_getfield(lua, -1, "status");
    lua_call(lua, 0, 1);
    EXPECT_FALSE(lua_toboolean(lua, -1));
}

TEST_F(LimitsTest, XpcallHandlersStillSeeEveryOtherErrorAndAreNotKept) {
    Lua(R"lua(
        local ok, message = xpcall(error, function(e) return "handled " .. e end, "x", 0)
        same(ok, false)
        same(message, "handled x")
        same(select(2, xpcall(function(a, b) return a + b end, print, 2, 3)), 5)
        same(select(2, pcall(xpcall, print, 7)), "bad argument #2 to 'xpcall' (function expected, got number)")
        same(select(2, xpcall(error, debug.traceback, "y")):find("^y\nstack traceback:") ~= nil, true))lua");
    const ScriptFunctionRef handleMany =
        m_state.DoString("return function() for i = 1, 1000 do xpcall(error, function(e) return e .. i end) end end")
            .at(0)
            .AsFunction();
    handleMany.Call();
    m_state.CollectGarbage();
    const std::size_t used = Used();
    // A frame for each, since the calls of one frame share the limit, which load would bring them near together.
    for (int round = 0; round < 20; ++round) {
        Frames(1);
        handleMany.Call();
    }
    m_state.CollectGarbage();
    EXPECT_LT(Used(), used + 16 * 1024);
}

TEST_F(LimitsTest, GrowthPastTheLimitIsNotEnoughMemoryAndTheMachineGoesOn) {
    SetLimits(m_state, {.bytes = kBytes});
    const char* const cases[] = {
        "local t = {} while true do t[#t + 1] = {} end",
        "local s = 'x' while true do s = s .. s end",
        "local parts = {} for i = 1, 1e9 do parts[i] = 'part ' .. i end",
        "return ('x'):rep(1e9)",
        "return table.concat({('x'):rep(1e7), ('y'):rep(1e7), ('z'):rep(1e7), ('w'):rep(1e7)})",
        "coroutine.wrap(function() local t = {} while true do t[#t + 1] = {} end end)()",
        "Host.Call(function() local t = {} while true do t[#t + 1] = {} end end)",
        // A script that catches the error gets it each time it grows again.
        ("for i = 1, 3 do pcall(function() local t = {} while true do t[#t + 1] = {} end end) end "
         "local t = {} while true do t[#t + 1] = {} end"),
    };
    for (const char* chunk : cases) {
        SCOPED_TRACE(chunk);
        EXPECT_THAT(ErrorOf(chunk), HasSubstr("not enough memory"));
        EXPECT_LT(Used(), kBytes / 2);
        ExpectScriptsRun();
    }
}

TEST_F(LimitsTest, TheHostsOwnValuesAlwaysGetTheirMemory) {
    Lua("Kept = false function Keep(value) Kept = value end");
    const ScriptFunctionRef keep = m_state.GetFunction("Keep");
    keep.Call(std::string(kBytes + (1 << 20), 'x'));
    EXPECT_GT(Used(), kBytes);
    EXPECT_NEAR(static_cast<double>(Used()), *Eval("collectgarbage('count')").AsNumber() * 1024, 1024);
    EXPECT_EQ(Eval("#Kept"), Variant(static_cast<double>(kBytes + (1 << 20))));
    // The scripts, though, get nothing more until it goes.
    EXPECT_THAT(ErrorOf("local t = {} for i = 1, 1000 do t[i] = {} end"), HasSubstr("not enough memory"));
    Lua("Kept = nil collectgarbage()");
    ExpectScriptsRun();
}

TEST_F(LimitsTest, PastTheLimitTheNextInstructionRaisesWhateverWrapsTheSlowCalls) {
    // Each loop would nap for minutes. Past the limit the script may not begin another nap, so about limit / nap of
    // them run: a bound by count, which load does not move the way it moves seconds.
    const char* const cases[] = {
        "for i = 1, 3000 do Host.Nap() end error('napped')",
        "for i = 1, 3000 do pcall(Host.Nap) end error('napped')",
        "while true do pcall(function() for i = 1, 3000 do Host.Nap() end end) end",
        "while true do pcall(pcall, pcall, Host.Nap) end",
        "while true do xpcall(Host.Nap, Host.Nap) end",
        "xpcall(function() while true do Host.Nap() end end, function(e) while true do pcall(Host.Nap) end end)",
        "while true do xpcall(error, function(e) for i = 1, 3000 do pcall(Host.Nap) end return e end) end",
        "for i = 1, 3000 do coroutine.resume(coroutine.create(Host.Nap)) end error('napped')",
        "local co = coroutine.wrap(function() while true do Host.Nap() coroutine.yield() end end) "
        "for i = 1, 3000 do pcall(co) end error('napped')",
        "local co = coroutine.create(function() while true do pcall(Host.Nap) end end) "
        "while true do coroutine.resume(co) end",
        "for i = 1, 3000 do pcall(Host.Call, Host.Nap) end error('napped')",
        "Host.Call(function() for i = 1, 3000 do pcall(Host.Nap) end end) error('napped')",
        // The host's own wait ends at the deadline, and once more the script can't go on.
        "Host.Wait(60) error('waited')",
        "for i = 1, 3000 do pcall(Host.Wait, 60) end error('waited')",
        "while true do pcall(Host.Call, function() Host.Wait(60) end) end",
    };
    SetLimits(m_state, {.seconds = 0.3, .bytes = kBytes});
    for (const char* chunk : cases) {
        SCOPED_TRACE(chunk);
        engine::Service<Calls>().naps = 0;
        EXPECT_THAT(ErrorOf(chunk), HasSubstr("the script ran for more than 0.3 s without returning"));
        // 6 naps fit in the limit. Before, the hook first raised 1000 instructions past it: hundreds of naps.
        EXPECT_LE(engine::Service<Calls>().naps, 20);
        ExpectScriptsRun();
    }
}

TEST_F(LimitsTest, OutsideAnOverrunTheHostsWaitsRunTheirCourse) {
    // The waits take 0.2 s, the fixture's whole limit, and longer when a loaded machine wakes them late: this call has
    // a limit that they stay far within.
    SetLimits(m_state, {.seconds = 5, .bytes = kBytes});
    engine::Service<Calls>().naps = 0;
    Lua("for i = 1, 3 do Host.Nap() end Host.Wait(0.05)");
    EXPECT_EQ(engine::Service<Calls>().naps, 4);
    // Outside a call from a script there is no deadline, even while one overruns.
    EXPECT_NO_THROW(engine::CallDeadline::Check());
    EXPECT_EQ(engine::CallDeadline::Clip(7), 7);
}

}  // namespace
}  // namespace rivod::script
