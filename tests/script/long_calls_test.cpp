// Library functions that do unbounded work inside one native call, where the instruction hook cannot fire: the
// game's machine stands in for them, and must still give the library's results.
#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <vector>

#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "support/plain_machine.h"
#include "support/script_test.h"
#include "support/thread_clock.h"

namespace rivod::script {
namespace {

using testing::AnyOf;
using testing::HasSubstr;

constexpr double kSeconds = 0.3;
/// The time limit of honest calls, which they meet in no build however loaded the machine, and which still ends a
/// stand-in that never returns.
constexpr double kHonestSeconds = 30;
constexpr std::size_t kBytes = 64 << 20;

/// The values that McIlroy's adversary hands the library's quicksort as it sorts: it decides each comparison so that
/// the pivot is always nearly the least. Sorting them without an order function then makes the same choices, in
/// about n * n / 4 comparisons.
struct Adversary {
    std::vector<int> value;
    int gas = 0;
    int solid = 0;
    int candidate = 0;
};

int AdversaryLess(lua_State* lua) {
    Adversary& a = *static_cast<Adversary*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const auto x = static_cast<std::size_t>(lua_tointeger(lua, 1));
    const auto y = static_cast<std::size_t>(lua_tointeger(lua, 2));
    if (a.value[x] == a.gas && a.value[y] == a.gas) {
        (static_cast<int>(x) == a.candidate ? a.value[x] : a.value[y]) = a.solid++;
    }
    if (a.value[x] == a.gas) {
        a.candidate = static_cast<int>(x);
    } else if (a.value[y] == a.gas) {
        a.candidate = static_cast<int>(y);
    }
    lua_pushboolean(lua, a.value[x] < a.value[y]);
    return 1;
}

const std::vector<int>& KillerOrder() {
    static const std::vector<int> order = [] {
        constexpr int kCount = 16000;
        Adversary adversary;
        adversary.gas = kCount + 1;
        adversary.value.assign(kCount + 1, adversary.gas);
        lua_State* lua = luaL_newstate();
        luaL_openlibs(lua);
        lua_getglobal(lua, "table");
        lua_getfield(lua, -1, "sort");
        lua_createtable(lua, kCount, 0);
        for (int i = 1; i <= kCount; ++i) {
            lua_pushinteger(lua, i);
            lua_rawseti(lua, -2, i);
        }
        lua_pushlightuserdata(lua, &adversary);
        lua_pushcclosure(lua, AdversaryLess, 1);
        lua_call(lua, 2, 0);
        lua_close(lua);
        return std::vector<int>(adversary.value.begin() + 1, adversary.value.end());
    }();
    return order;
}

/// A value with a native `<`, as the host's dates and time spans have.
int NativeLess(lua_State* lua) {
    const auto number = [lua](int index) {
        return lua_isuserdata(lua, index) ? *static_cast<double*>(lua_touserdata(lua, index))
                                          : lua_tonumber(lua, index);
    };
    lua_pushboolean(lua, number(1) < number(2));
    return 1;
}

/// Loaded in both machines: run(code) describes what a case gave or raised.
constexpr const char* kHarness = R"lua(
    cjson, cjson_safe = require("cjson"), require("cjson.safe")
    local function show(ok, ...)
        local parts = {ok and "ok" or "error"}
        for i = 1, select("#", ...) do
            local value = (select(i, ...))
            parts[#parts + 1] = type(value) == "string" and ("%q"):format(value) or type(value) .. " " .. tostring(value)
        end
        return table.concat(parts, " | ")
    end
    -- Keys of an object come in the order of the table's slots, which may differ between the two machines.
    function chars(text)
        local t = {}
        for c in text:gmatch(".") do t[#t + 1] = c end
        table.sort(t)
        return table.concat(t)
    end
    function run(code)
        local chunk, problem = loadstring(code, "=case")
        if not chunk then return "does not compile: " .. problem end
        return show(pcall(chunk))
    end
)lua";

class LongCallsTest : public test::ScriptTest {
protected:
    LongCallsTest() {
        m_library.Run(kHarness, "=harness");

        m_state.OpenNativeLibraries();
        m_state.DoString(kHarness, "harness");
        const Machine::Scope scope(m_state.GetMachine());
        lua_State* lua = scope.Lua();
        for (lua_State* machine : {lua, m_library.Lua()}) {
            lua_pushcfunction(machine, NativeLess);
            lua_setglobal(machine, "NativeLess");
            // Numbers with a native `<`, in an order given as a table of numbers.
            lua_pushcfunction(machine, [](lua_State* l) {
                const int n = static_cast<int>(lua_objlen(l, 1));
                lua_createtable(l, n, 0);
                lua_newtable(l);
                lua_pushcfunction(l, NativeLess);
                lua_setfield(l, -2, "__lt");
                for (int i = 1; i <= n; ++i) {
                    lua_rawgeti(l, 1, i);
                    *static_cast<double*>(lua_newuserdata(l, sizeof(double))) = lua_tonumber(l, -1);
                    lua_pushvalue(l, 3);
                    lua_setmetatable(l, -2);
                    lua_rawseti(l, 2, i);
                    lua_pop(l, 1);
                }
                lua_pop(l, 1);
                return 1;
            });
            lua_setglobal(machine, "Boxed");
        }
        for (lua_State* machine : {lua, m_library.Lua()}) {
            lua_createtable(machine, static_cast<int>(KillerOrder().size()), 0);
            for (std::size_t i = 0; i < KillerOrder().size(); ++i) {
                lua_pushinteger(machine, KillerOrder()[i]);
                lua_rawseti(machine, -2, static_cast<int>(i + 1));
            }
            lua_setglobal(machine, "Killer");
        }
        SetLimits(m_state, {.seconds = kSeconds, .bytes = kBytes});
    }

    std::string Library(const std::string& code) { return m_library.Call("run", code); }

    std::string Ours(const std::string& code) {
        SetGlobal("CASE", code);
        return m_state.DoString("return run(CASE)").at(0).ToString();
    }

    void Compare(const std::vector<std::string>& cases) {
        SetLimits(m_state, {.seconds = kHonestSeconds, .bytes = kBytes});
        for (const std::string& code : cases) EXPECT_EQ(Ours(code), Library(code)) << code;
    }

    /// Runs a hostile chunk: it must end in an error that matches, after far less work than it would do otherwise,
    /// and leave a machine that works.
    template <typename Matcher>
    void ExpectStopped(const std::string& chunk, const Matcher& matcher) {
        SCOPED_TRACE(chunk);
        // In a frame of its own, since the calls of one frame share the time limit; and the checks in the next.
        Frames(1);
        const double start = test::ThreadSeconds();
        std::string error;
        try {
            m_state.DoString(chunk, "hostile");
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            error = e.what();
        }
        EXPECT_THAT(error, matcher);
        Frames(1);
        // A stopped call works for the time limit at most, about a third of a second in a release build and under
        // the sanitizers alike; one that the limits missed would work for minutes. The work is this thread's, which
        // the machine's load does not add to.
        EXPECT_LT(test::ThreadSeconds() - start, 4);
        EXPECT_EQ(Eval("require('cjson').encode({1, {a = 'b'}})"), Variant(std::string(R"([1,{"a":"b"}])")));
        EXPECT_EQ(Eval("(function() local t = {3, 1, 2} table.sort(t) return t[1] .. t[3] end)()"),
                  Variant(std::string("13")));
    }

    test::PlainMachine m_library;
};

TEST_F(LongCallsTest, AnEncodeOfTooMuchIsRefusedWhateverTheInstance) {
    const auto stopped = AnyOf(HasSubstr("Cannot serialise, too large"), HasSubstr("without returning"),
                               HasSubstr("Cannot serialise, not enough memory"));
    const std::string shared = "local t = {} for i = 1, 60 do t = {t, t} end ";
    const std::string sharedObject = "local t = {} for i = 1, 60 do t = {a = t, [2] = t} end ";
    const std::vector<std::string> encodes = {
        "require('cjson').encode(t)",
        "error(select(2, require('cjson.safe').encode(t)), 0)",
        "require('cjson').new().encode(t)",
        "require('cjson').new().new().encode(t)",
        "error(select(2, require('cjson.safe').new().encode(t)), 0)",
        "package.loaded.cjson = nil require('cjson').encode(t)",
        "package.loaded['cjson.safe'] = nil error(select(2, require('cjson.safe').encode(t)), 0)",
        "package.preload.cjson().encode(t)",
        "local c = require('cjson').new() c.encode_max_depth(1e6) c.encode({t, {t}})",
    };
    for (const std::string& encode : encodes) {
        ExpectStopped(shared + encode, stopped);
        ExpectStopped(sharedObject + encode, stopped);
    }
    // Arrays that the settings let be as sparse as one likes.
    ExpectStopped("local c = require('cjson').new() c.encode_sparse_array(false, 0) c.encode({[2^31 - 1] = true})",
                  stopped);
    ExpectStopped("local c = require('cjson').new() c.encode_sparse_array(true, 0) c.encode({{[2^30] = 1}})", stopped);
    // A text larger than the machine may hold, which the encoder would build outside it.
    const std::string wide = "local s = ('\\0'):rep(2^22) local t = {} for i = 1, 300 do t[i] = s end ";
    ExpectStopped(wide + "require('cjson').encode(t)", HasSubstr("Cannot serialise, not enough memory"));
    ExpectStopped(wide + "require('cjson').encode({k = t})", HasSubstr("Cannot serialise, not enough memory"));
    SetLimits(m_state, {.seconds = kSeconds});
    // Without a memory limit, a text past what the encoder's buffer can hold.
    ExpectStopped(wide + "require('cjson').encode(t)", HasSubstr("Cannot serialise, too large: the text"));
    ExpectStopped(wide + "error(select(2, require('cjson.safe').encode(t)), 0)",
                  HasSubstr("Cannot serialise, too large: the text"));
}

TEST_F(LongCallsTest, HonestEncodesGiveTheLibrarysResultsAndErrors) {
    Compare({
        "return cjson.encode({1, 2, {a = 1}, {b = {true, false}}, 'x\\0\\n\"/\\\\\\127\\200'})",
        "return cjson.encode({})",
        "return cjson.encode({[1] = 1, [2] = 2, [4] = 4})",
        "return cjson.encode({[1] = 1, [20] = 2})",
        "return chars(cjson.encode({[3] = 1, n = 2}))",
        "return cjson.encode({[0] = 1}), cjson.encode({[1.5] = 1}), cjson.encode({[-1] = 1})",
        "return cjson.encode({[2^40] = 1})",
        "return chars(cjson.encode({[1e300] = 1, [2] = 3}))",
        "return cjson.encode(cjson.null), chars(cjson.encode({cjson.null, n = cjson.null}))",
        "return cjson.encode('text'), cjson.encode(1.5), cjson.encode(true), cjson.encode(nil)",
        "return cjson.encode(0 / 0)",
        "return cjson.encode({1 / 0})",
        "return cjson.encode({[1 / 0] = 1})",
        "return cjson.encode({print})",
        "return cjson.encode({{{coroutine.create(print)}}})",
        "return cjson.encode({[{}] = 1})",
        "return cjson.encode({[true] = 1})",
        "return cjson.encode()",
        "return cjson.encode(1, 2)",
        "return cjson_safe.encode(1, 2)",
        "return cjson_safe.encode({print})",
        "return cjson_safe.encode({1, 'a'})",
        "local t = {} local r = t for i = 1, 999 do r[1] = {} r = r[1] end return #cjson.encode(t)",
        "local t = {} local r = t for i = 1, 1000 do r[1] = {} r = r[1] end return cjson.encode(t)",
        "local t = {} local r = t for i = 1, 1000 do r.k = {} r = r.k end return cjson_safe.encode(t)",
        // The encoder's stack check stops it before a depth limit set past it.
        "local c = cjson.new() c.encode_max_depth(1e6) local t = {} local r = t "
        "for i = 1, 9000 do r[1] = {} r = r[1] end return c.encode(t)",
        "local c = cjson.new() c.encode_max_depth(1e6) local t = {} local r = t "
        "for i = 1, 9000 do r.k = {} r = r.k end return c.encode(t)",
        "local c = cjson.new() c.encode_max_depth(3) return c.encode({{{}}}), pcall(c.encode, {{{{}}}})",
        "local c = cjson.new() c.encode_sparse_array(true) return c.encode({[1] = 1, [20] = 2})",
        "local c = cjson.new() c.encode_sparse_array(false, 0) return #c.encode({[1000] = 1})",
        "local c = cjson.new() c.encode_sparse_array(false, 3, 1) return c.encode({[4] = 1}), c.encode({[3] = 1})",
        "local c = cjson.new() c.encode_invalid_numbers(true) return chars(c.encode({0 / 0, 1 / 0, [1 / 0] = 1}))",
        "local c = cjson.new() c.encode_invalid_numbers('null') return c.encode({0 / 0, -1 / 0})",
        "local c = cjson.new() c.encode_number_precision(3) return c.encode({math.pi, 1e300})",
        "local c = cjson_safe.new() c.encode_max_depth(2) return c.encode({{{}}})",
        "local t = {} for i = 1, 10000 do t[i] = {id = i, name = 'n' .. i, tags = {i, i * 2}} end "
        "return #cjson.encode(t), cjson.decode(cjson.encode(t))[5000].name",
        "local s = ('x'):rep(1e6) return #cjson.encode({s, s, s})",
        "return cjson.decode('[1,{\"a\":[true,null]}]')[2].a[1], cjson_safe.decode('[')",
    });
}

TEST_F(LongCallsTest, ASortWithoutAnOrderFunctionTakesNoQuadraticTime) {
    const std::string numbers = R"(
        local t = {}
        for i = 1, #Killer do t[i] = Killer[i] end
        table.sort(t)
        for i = 2, #t do assert(t[i - 1] <= t[i]) end
    )";
    const std::string words = R"(
        local words = {}
        for i = 1, #Killer do words[i] = ("%08d"):format(Killer[i]) end
        table.sort(words)
        for i = 2, #words do assert(words[i - 1] <= words[i]) end
    )";
    // The library takes about n * n / 4 comparisons on this order, which is the measure: its work on this thread in
    // this build, of which ours takes a hundredth or less in a release build and a twentieth under the sanitizers. Ours
    // handing the order to the library would take several times the library's own.
    const auto work = [](const auto& run) {
        const double start = test::ThreadSeconds();
        run();
        return test::ThreadSeconds() - start;
    };
    const double quadratic = work([&] { m_library.Run(numbers); });
    SetLimits(m_state, {.seconds = kHonestSeconds, .bytes = kBytes});
    EXPECT_LT(work([&] { Lua(numbers); }), quadratic / 5);
    EXPECT_LT(work([&] { Lua(words); }), quadratic / 5);
    // Values whose `<` is native, and a native order function, run no script code: the time limit stops them. Each
    // sort takes 2 to 3 s of this thread in a release build, so that a limit of 0.1 s stops it on any machine; the
    // values are made before the limit, which would stop their making as well on a loaded one.
    Lua("boxed = Boxed(Killer)");
    SetLimits(m_state, {.seconds = 0.1, .bytes = kBytes});
    ExpectStopped("table.sort(boxed)", HasSubstr("without returning"));
    ExpectStopped("table.sort(Killer, NativeLess)", HasSubstr("without returning"));
}

TEST_F(LongCallsTest, SortsGiveTheLibrarysResultsAndErrors) {
    Compare({
        "local t = {5, 3, 9, 1, 3, 1e300, -2, 0.5} table.sort(t) return table.concat(t, ' ')",
        "local t = {'b', 'a\\0b', 'a', 'a\\0', '\\200', 'B', '', 'ab'} table.sort(t) "
        "return (table.concat(t, ' '):gsub('%z', '0'))",
        "local t = {3, 2, 1} table.sort(t, function(a, b) return a > b end) return table.concat(t, ' ')",
        "local t = {0, -0, 0, -0, 1} table.sort(t) local s = '' for i = 1, 5 do s = s .. 1 / t[i] .. ' ' end return s",
        "local t = {3, 0 / 0, 1, 0 / 0, 2} table.sort(t) return tostring(t[1]) .. tostring(t[5])",
        "local t = {3, 'x', 1} table.sort(t)",
        "local t = {3, 1, {}} table.sort(t)",
        "local t = {{}, {}} table.sort(t)",
        "local t = {3, nil, 1} t[4] = 2 table.sort(t) return t[1], t[2], t[3], t[4]",
        "table.sort({}) table.sort({1}) return true",
        "table.sort(nil)",
        "table.sort({}, 3)",
        "table.sort({2, 1}, {})",
        "local t = {3, 1, 2} table.sort(t, nil) return table.concat(t)",
        "local t = {3, 1, 2, 5, 4} table.sort(t, function() return true end) return table.concat(t)",
        "local t = {} for i = 1, 200 do t[i] = (i * 7919) % 200 end table.sort(t, NativeLess) return table.concat(t, "
        "',')",
        "local mt = {__lt = function(a, b) return a.v < b.v end} local t = {} "
        "for i = 1, 50 do t[i] = setmetatable({v = (i * 37) % 50}, mt) end table.sort(t) "
        "local s = {} for i = 1, 50 do s[i] = t[i].v end return table.concat(s, ',')",
        "local t = {} for i = 1, 50 do t[i] = (i * 37) % 50 end local b = Boxed(t) table.sort(b) return b[1] < b[2]",
        "local t = {} for i = 1, 3000 do t[i] = ((i * 7919) % 3001) .. 'x' end table.sort(t) "
        "return t[1] .. t[1500] .. t[3000]",
    });
}

TEST_F(LongCallsTest, TheLibrarysWaitsEndAtTheCallsDeadline) {
    // Each would wait for minutes in a few calls of at most 5 s; each of them now ends with what is left of the call's
    // time, and the next begins past it only to raise.
    const std::string server =
        "local s = require('socket.core') local server = s.tcp() "
        "assert(server:bind('127.0.0.1', 0)) assert(server:listen()) ";
    const std::string client = server +
                               "local c = s.tcp() assert(c:connect(server:getsockname())) "
                               "local peer = server:accept() ";
    const std::vector<std::string> waits = {
        "for i = 1, 30 do require('socket.core').sleep(5) end error('slept')",
        "require('socket.core').sleep(5) error('slept')",
        "while true do pcall(require('socket.core').sleep, 5) end",
        "for i = 1, 30 do require('socket.core').select(nil, nil, 5) end error('selected')",
        server + "server:settimeout(5) for i = 1, 30 do server:accept() end error('accepted')",
        client + "c:settimeout(5) for i = 1, 30 do c:receive(1) end error('received')",
        client + "c:settimeout(nil) for i = 1, 30 do pcall(c.receive, c, '*a') end error('received')",
        client + "c:settimeout(5, 't') for i = 1, 30 do c:receive(1) end error('received')",
        client + "for i = 1, 30 do s.select({c}, nil, 5) end error('selected')",
    };
    for (const std::string& chunk : waits) {
        const auto start = std::chrono::steady_clock::now();
        ExpectStopped(chunk, HasSubstr("without returning"));
        // Before, the first of them at least waited its 5 s.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4) << chunk;
    }
}

TEST_F(LongCallsTest, AWaitWithinTheCallsTimeKeepsItsOwnLengthAndTheSocketsTimeout) {
    SetLimits(m_state, {.seconds = 3});
    Lua(R"(
        local s = require('socket.core')
        local server = s.tcp()
        assert(server:bind('127.0.0.1', 0))
        assert(server:listen())
        local c = s.tcp()
        assert(c:connect(server:getsockname()))
        local peer = server:accept()
        c:settimeout(0.05, 't')
        for i = 1, 3 do
            local start = s.gettime()
            local got, problem = c:receive(1)
            assert(got == nil and problem == 'timeout', problem)
            local took = s.gettime() - start
            assert(took >= 0.04 and took < 1, took)
        end
        assert(peer:send('xy'))
        assert(c:receive(2) == 'xy')
        local start = s.gettime()
        s.sleep(0.05)
        assert(s.gettime() - start >= 0.04)
    )");
}

TEST_F(LongCallsTest, APatternEndsAtTheCallsDeadline) {
    // 100 million steps, which take longer than the limit: the match stops with the limit rather than its own.
    SetLimits(m_state, {.seconds = 0.01});
    for (const char* chunk : {"string.find(('a'):rep(30000), '.-.-.-b')",
                              "local s = ('a'):rep(5000) for i = 1, 1e6 do pcall(string.find, s, '.-.-b') end",
                              "for k in (('a'):rep(30000)):gmatch('.-.-.-b') do end"}) {
        ExpectStopped(chunk, HasSubstr("without returning"));
    }
}

}  // namespace
}  // namespace rivod::script
