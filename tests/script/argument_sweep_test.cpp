// Every function that a script of the game's machine reaches, called as a hostile script would call it: with each
// kind of value, the sizes and positions that break arithmetic, invalid formats, values whose metamethods raise or
// answer nonsense, and from none to five arguments. A call may fail with any error; it must not end the process,
// trip a sanitizer, or keep the machine past its time limit.
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include <lua.hpp>

#include "base/files.h"
#include "script/class.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "script/sandbox/sandbox.h"
#include "support/script_test.h"
#include "support/temp_folder.h"

namespace rivod::script {
namespace {

using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

// The time limit for one batch. The guard's patience (kSeconds + 20) and the bound on a batch
// (kSeconds + 2) are built on it, so they move with it.
constexpr double kSeconds = 2;

/// The sweep, run in batches from the host so that a call stopped by the time limit costs only its batch. `Run(from)`
/// makes calls from number `from` on for about a fifth of a second, inside a coroutine of its own, and gives the
/// number of the next call, or nil when all are made. `Sweep.At(number, text)` hears each call before it is made.
constexpr const char* kSweep = R"lua(
local G = _G
local pcall, type, tostring, pairs, ipairs, select, next = pcall, type, tostring, pairs, ipairs, select, next
local setmetatable, rawget, error, unpack, setfenv = setmetatable, rawget, error, unpack, setfenv
local create, resume, yield, status, running = coroutine.create, coroutine.resume, coroutine.yield, coroutine.status,
    coroutine.running
local collectgarbage, clock, format, concat, sort = collectgarbage, os.clock, string.format, table.concat, table.sort
local floor, tremove, At = math.floor, table.remove, Sweep.At
local lpeg, socket, cjson = require("lpeg"), require("socket.core"), require("cjson")
-- Real time: the resolver's calls wait without taking the processor.
clock = socket.gettime
require("cjson.safe")
require("table.new")
require("table.clear")

-- What scripts reach: the globals and the modules, to any depth, the strings' methods, an instance of cjson, and
-- the methods and metamethods of the libraries' values, which the host hands over as `methods`.
local targets, seen = {}, {}
local function add(name, value)
    if type(value) == "function" and not seen[value] then
        seen[value] = true
        targets[#targets + 1] = {name = name, func = value}
    end
end
local function collect(prefix, tbl)
    if seen[tbl] then return end
    seen[tbl] = true
    local keys = {}
    for key in pairs(tbl) do
        if type(key) == "string" then keys[#keys + 1] = key end
    end
    sort(keys)
    for _, key in ipairs(keys) do
        local value = rawget(tbl, key)
        if type(value) == "table" then
            collect(prefix .. key .. ".", value)
        else
            add(prefix .. key, value)
        end
    end
end
for _, name in ipairs({"same", "fails", "Sweep", "Run", "methods"}) do seen[rawget(G, name) or seen] = true end
collect("", G)
collect("cjson.new().", cjson.new())
collect("", methods)
for _, operator in ipairs({
    {"a + b", function(a, b) return a + b end}, {"a - b", function(a, b) return a - b end},
    {"a * b", function(a, b) return a * b end}, {"a / b", function(a, b) return a / b end},
    {"a ^ b", function(a, b) return a ^ b end}, {"-a", function(a) return -a end}, {"#a", function(a) return #a end},
    {"a .. b", function(a, b) return a .. b end}, {"a < b", function(a, b) return a < b end},
    {"a == b", function(a, b) return a == b end}, {"a(b)", function(a, ...) return a(...) end},
    {"a[b]", function(a, b) return a[b] end}, {"a[b] = c", function(a, b, c) a[b] = c end},
}) do
    targets[#targets + 1] = {name = operator[1], func = operator[2]}
end
targets[#targets + 1] = {name = "a wrapped coroutine", make = function() return coroutine.wrap(function(...)
    while true do yield(...) end end) end}

local kCore, kRandom = 40, 600

-- The values, made again for each function, since calls change them (close a file, set a metatable).
local data = "12 -3.5e2 0x1F\nsecond line\n" .. ("third "):rep(100) .. "\n"
local function hostileTables()
    local function raise() error("raised by a metamethod", 0) end
    local raising = {}
    for _, event in ipairs({"__index", "__newindex", "__tostring", "__len", "__lt", "__le", "__eq", "__call",
            "__concat", "__add", "__sub", "__mul", "__div", "__mod", "__pow", "__unm"}) do
        raising[event] = raise
    end
    local strange = {
        __index = function() return create(print) end, __newindex = function() end,
        __tostring = function() return {} end, __len = function() return "x" end, __lt = function() return {} end,
        __le = function() return nil end, __eq = function() return 0 / 0 end, __call = function() return 1e308 end,
        __concat = function() return {} end, __add = function() return "x" end, __unm = function() return nil end,
    }
    local cycle = {1, 2, 3}
    cycle[4], cycle.self = cycle, cycle
    local loop = {}
    loop.__index = loop
    setmetatable(loop, loop)
    return {
        {"{}", {}}, {"{1,2,3}", {1, 2, 3}}, {"{raising}", setmetatable({1, x = 2}, raising)},
        {"{strange}", setmetatable({"a", "b"}, strange)}, {"{cycle}", cycle}, {"{loop}", loop},
        {"{holes}", {[1] = 1, [3] = 3, [2 ^ 31] = 4, [-1] = 5, [0 / 1] = 6}},
        {"{tostring big}", setmetatable({}, {__tostring = function() return ("y"):rep(2 ^ 20) end})},
        {"{sorted keys}", {a = 1, b = {c = {d = {}}}, [true] = false}},
    }
end

local function values()
    local list = {
        {"nil", nil}, {"false", false}, {"true", true},
        {"0", 0}, {"-0", -0}, {"1", 1}, {"-1", -1}, {"2", 2}, {"0.5", 0.5}, {"-0.5", -0.5}, {"2^31", 2 ^ 31},
        {"-2^31", -2 ^ 31}, {"2^31-1", 2 ^ 31 - 1}, {"2^32", 2 ^ 32}, {"2^53", 2 ^ 53}, {"-2^53", -2 ^ 53},
        {"2^63", 2 ^ 63}, {"-2^63", -2 ^ 63}, {"1e308", 1e308}, {"-1e308", -1e308}, {"1e-310", 1e-310},
        {"inf", 1 / 0}, {"-inf", -1 / 0}, {"nan", 0 / 0},
        {'""', ""}, {'"x"', "x"}, {'"abc"', "abc"}, {"1 MB of [", ("["):rep(2 ^ 20)}, {"1 MB of %", ("%"):rep(2 ^ 20)},
        {'"a\\0b"', "a\0b"}, {'"\\0"', "\0"}, {'"%"', "%"}, {'"%d%s%q"', "%d%s%q"}, {'"%99999999999d"', "%99999999999d"},
        {'"%-+ #0 -+ #0 5.5f"', "%-+ #0 -+ #0 5.5f"}, {'"%.999f"', "%.999f"}, {'"%z%b%f%1"', "%z%b%f%1"},
        {'"[^"', "[^"}, {'"(()"', "(()"}, {'"%b()"', "%b()"}, {'"%f[%w]"', "%f[%w]"}, {'"*a"', "*a"}, {'"*n"', "*n"},
        {'"*l"', "*l"}, {'"*L"', "*L"}, {'"*t"', "*t"}, {'"!*t"', "!*t"}, {'"%c%x%Ez%O%"', "%c%x%Ez%O%"},
        {'"set"', "set"}, {'"end"', "end"}, {'"full"', "full"}, {'"line"', "line"}, {'"r"', "r"}, {'"w+"', "w+"},
        {'"a+"', "a+"}, {'"r+b"', "r+b"}, {'"collect"', "collect"}, {'"step"', "step"}, {'"count"', "count"},
        {'"127.0.0.1"', "127.0.0.1"}, {'"*"', "*"}, {'"0"', "0"}, {'"1e308"', "1e308"}, {'"nan"', "nan"},
        {'"[1,[2,{\\"a\\":[]}]]"', '[1,[2,{"a":[]}]]'}, {'"\\255\\254\\253"', "\255\254\253"},
        {'"tcp"', "tcp"}, {'"keepalive"', "keepalive"}, {'"reuseaddr"', "reuseaddr"}, {'"linger"', "linger"},
        {"print", print}, {"error", error}, {"a function of none", function() end},
        {"a function of 250", function() return unpack({}, 1, 250) end},
        {"a function that raises", function() error({}) end},
        {"a function that yields", function(...) return yield(...) end},
        {"a proxy", newproxy()},
    }
    local function adds(name, value) list[#list + 1] = {name, value} end
    for _, item in ipairs(hostileTables()) do adds(item[1], item[2]) end
    local dead = create(function() end)
    resume(dead)
    local failed = create(function() error("x") end)
    resume(failed)
    adds("a dead coroutine", dead)
    adds("a coroutine that failed", failed)
    adds("a suspended coroutine", create(function() while true do yield(1) end end))
    adds("a new coroutine", create(print))
    adds("the running coroutine", (running()))
    adds("P'a'", lpeg.P("a"))
    adds("P(1)^0", lpeg.P(1) ^ 0)
    adds("a grammar", lpeg.P({"s", s = lpeg.P("(") * lpeg.V("s") ^ 0 * ")" + 1}))
    adds("Cmt(raise)", lpeg.Cmt(lpeg.P(1), function() error("from a capture") end))
    adds("C(P(1)^0) / f", lpeg.C(lpeg.P(1) ^ 0) / function(...) return ... end)
    local master = socket.tcp()
    local server = socket.tcp()
    server:bind("127.0.0.1", 0)
    server:listen(4)
    local client = socket.tcp()
    client:connect(server:getsockname())
    local udp = socket.udp()
    local connected = socket.udp()
    connected:setpeername("127.0.0.1", 9)
    adds("a tcp socket", master)
    adds("a server", server)
    adds("a client", client)
    adds("the server's end", (server:accept()))
    adds("a udp socket", udp)
    adds("a connected udp socket", connected)
    local writing = io.open("written", "w+")
    writing:write(data)
    writing:seek("set", 0)
    local closed = io.open("read")
    closed:close()
    adds("a file to read", io.open("read"))
    adds("a file to write", writing)
    adds("a closed file", closed)
    adds("io.stdout", io.stdout)
    -- The values that go in pairs come first: some of each kind.
    local core = {}
    for _, name in ipairs({"nil", "false", "0", "-0", "1", "-1", "2^31", "-2^31", "2^53", "-2^63", "1e308", "inf",
            "nan", '""', '"x"', "1 MB of [", '"a\\0b"', '"%d%s%q"', '"*a"', '"set"', "{}", "{1,2,3}", "{raising}",
            "{strange}", "{cycle}", "print", "a function that raises", "a function that yields", "a dead coroutine",
            "a suspended coroutine", "the running coroutine", "P'a'", "C(P(1)^0) / f", "a tcp socket", "a client",
            "a udp socket", "a file to read", "a file to write", "a closed file", "a proxy"}) do
        for i, item in ipairs(list) do
            if item[1] == name then
                core[#core + 1] = item
                tremove(list, i)
                break
            end
        end
    end
    assert(#core == kCore, "a value of the pairs is missing")
    for _, item in ipairs(list) do core[#core + 1] = item end
    return core
end

-- Calls are numbered: for each function, none, then each value, then each pair of the first kCore values (of each
-- kind), then a fixed count of seeded choices of two to five of all. The resolver's functions wait on the network,
-- so they get the single values only.
local perValues
local function callsOf(n) return 1 + n + kCore * kCore + kRandom end

local seed = 1
local function nextRandom(n)
    seed = (seed * 1103515245 + 12345) % 2147483648
    return floor(seed / 65536) % n + 1
end

local function picksOf(number, n)
    if number == 1 then return {} end
    number = number - 1
    if number <= n then return {number} end
    number = number - n
    if number <= kCore * kCore then return {floor((number - 1) / kCore) + 1, (number - 1) % kCore + 1} end
    number = number - kCore * kCore
    seed = number * 7919
    local picks = {}
    for i = 1, 1 + nextRandom(4) do picks[i] = nextRandom(n) end
    return picks
end

local current, valueList
perValues = callsOf(#values())
local function describe(name, picks)
    local parts = {}
    for i, pick in ipairs(picks) do parts[i] = valueList[pick][1] end
    return name .. "(" .. concat(parts, ", ") .. ")"
end

local function restore()
    collectgarbage("restart")
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    io.output(io.stdout)
    io.input("read")
end

local function sweepFrom(from, untilClock)
    local number = from
    while number <= #targets * perValues do
        local index = floor((number - 1) / perValues) + 1
        local target = targets[index]
        if current ~= index then
            current = nil
            valueList = nil
            restore()
            collectgarbage()
            valueList = values()
            current = index
        end
        local picks = picksOf((number - 1) % perValues + 1, #valueList)
        if #picks > 1 and target.name:find(".dns.", 1, true) then picks = nil end
        if picks then
            At(number, describe(target.name, picks))
            local arguments = {}
            for i, pick in ipairs(picks) do arguments[i] = valueList[pick][2] end
            local func = target.func or target.make()
            pcall(func, unpack(arguments, 1, #picks))
            restore()
        end
        number = number + 1
        if clock() > untilClock then return number end
    end
    return nil
end

-- Calls are made inside a coroutine, so that there is a running one to hand over, and what yields comes back here.
function Run(from)
    local untilClock = clock() + 0.2
    local thread = create(sweepFrom)
    local ok, result = resume(thread, from, untilClock)
    while ok and status(thread) == "suspended" do ok, result = resume(thread) end
    if not ok then error(result, 0) end
    return result
end

-- The calls that the sweep makes.
function Count()
    local count = 0
    for _, target in ipairs(targets) do
        count = count + (target.name:find(".dns.", 1, true) and perValues - kRandom - kCore * kCore or perValues)
    end
    return count
end
)lua";

/// The call being made, and how many have been.
struct Progress {
    // Guards the three members below: Sweep.At writes them while the script runs, and the guard
    // thread reads them.
    std::mutex mutex;
    std::string last;
    // The sweep's own number for that call, from which the host works out where to go on. It can
    // run ahead of made, since numbers that the sweep passes over are not reported.
    long number = 0;
    long made = 0;
} t_progress;

// A machine with the native libraries open, a data folder of its own and limits on time and
// memory. ExpectScriptsRun is the common check after hostile calls: ordinary script must still
// work.
class ArgumentSweepTest : public test::ScriptTest {
protected:
    ArgumentSweepTest() {
        const std::filesystem::path data = m_folder / "data";
        std::filesystem::create_directories(data);
        // Scripts open this file by the bare name read: values() opens it for each function, and
        // restore() makes it the default input after each call. Without it the sweep's own setup
        // would raise.
        base::WriteFileAtomically(data / "read", "12 -3.5e2 0x1F\nsecond line\n");
        m_state.SetFileRule(base::FileRule(data, {data / "kept" / ""}));
        m_state.OpenNativeLibraries();
        {
            // The profiler has to be withdrawn before kSweep is loaded, since the sweep lists
            // whatever functions the globals hold at that moment.
            const script::Machine::Scope scope(m_state.GetMachine());
            WithdrawProfiler(scope.Lua());
        }
        // Ten milliseconds. The sweep hands sockets to each function together with dozens of other
        // values, so longer waits would add up.
        m_state.GetMachine().sandbox.socketWaitSeconds = 0.01;
        // 256 << 20 is 268,435,456 bytes. The sweep's values include two strings of 1 MB, which
        // fit many times over.
        SetLimits(m_state, {.seconds = kSeconds, .bytes = 256 << 20});
    }

    test::TempFolder m_folder;

    void ExpectScriptsRun() {
        // Needs the parser, the allocator and tables to be intact after the calls before it. The
        // function is called in place because Eval takes an expression.
        EXPECT_EQ(Eval("(function() local t = {} for i = 1, 1000 do t[i] = {i} end return #t end)()"), Variant(1000));
    }
};

/// The methods of the libraries' values, which scripts reach through the values themselves, as a global table of
/// the sweep's.
void PublishMethods(ScriptState& state) {
    // Stack plan for this function: all is the result table, all + 1 the methods of one kind, all
    // + 2 its metatable and all + 3 the metatable's __index. These fixed indices stay valid while
    // lua_next works on the top of the stack.
    const Machine::Scope scope(state.GetMachine());
    lua_State* lua = scope.Lua();
    lua_newtable(lua);
    const int all = lua_gettop(lua);
    for (const char* kind :
         {"FILE*", "tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}", "udp{unconnected}", "lpeg-pattern"}) {
        lua_newtable(lua);
        // Each kind has to be registered already, by OpenNativeLibraries: for an unknown name this
        // pushes nil, and looking up __index on nil would raise.
        luaL_getmetatable(lua, kind);
        lua_getfield(lua, -1, "__index");
        // The metamethods scripts reach through operators and the library's functions, which the sweep calls.
        for (const int table : {all + 3}) {
            if (!lua_istable(lua, table)) continue;
            lua_pushnil(lua);
            // The key's type is checked before lua_tostring, which turns a number key into a
            // string in place and would make the next lua_next lose its way. In the standard io
            // library a file's metatable is its own __index, so __gc does turn up among the
            // methods.
            while (lua_next(lua, table)) {
                // A finalizer is no script's to call: the metatables are hidden from scripts.
                const bool finalizer =
                    lua_type(lua, -2) == LUA_TSTRING && std::string_view(lua_tostring(lua, -2)) == "__gc";
                if (lua_isfunction(lua, -1) && !finalizer) {
                    // Turns key, value into key, key, value: lua_rawset takes the upper two and
                    // leaves the key that the next lua_next needs.
                    lua_pushvalue(lua, -2);
                    lua_insert(lua, -2);
                    lua_rawset(lua, all + 1);
                } else {
                    lua_pop(lua, 1);
                }
            }
        }
        // Drops the metatable and its __index, so that the methods table is on top for
        // lua_setfield, which stores it and pops it.
        lua_settop(lua, all + 1);
        lua_setfield(lua, all, kind);
    }
    // kSweep reads this global while it loads, so PublishMethods has to run first.
    lua_setglobal(lua, "methods");
}

TEST_F(ArgumentSweepTest, NoCallOfWhatScriptsReachEndsOrHoldsTheMachine) {
    base::SetLogToConsole(false);
    auto& [mutex, last, number, made] = t_progress;
    std::condition_variable woken;
    bool done = false;
    // Registered before kSweep is loaded, because the script takes Sweep.At into a local at its
    // start. It does the same with pcall, type and others, so that a call which overwrites a
    // global can't derail the sweep.
    Library(m_state, "Sweep").Function("At", [](double number, const std::string& call) {
        const std::lock_guard lock(t_progress.mutex);
        t_progress.last = call;
        t_progress.number = static_cast<long>(number);
        ++t_progress.made;
    });
    PublishMethods(m_state);
    Lua(kSweep);
    // For a function and n values Count() adds 1 call without arguments, n with one, 40 * 40 =
    // 1600 with a pair and 600 with seeded picks of two to five. Functions with .dns. in their
    // name get the first 1 + n only.
    const long count = static_cast<long>(Eval("Count()").AsNumber().value_or(0));
    ASSERT_GT(count, 0);
    // The calls' own output (print, io.write) would fill the test's.
    std::fflush(stdout);
    // Keeps the real output under a second descriptor while descriptor 1 is pointed at /dev/null.
    // The flush above comes first, or text still in the buffer would go to /dev/null as well.
    const int output = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    // A call that the time limit doesn't reach would hold the test for good: say which, and end it.
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        // No count of calls equals -1, so the first wake-up never aborts, even if no call has been
        // made yet.
        long seen = -1;
        // The watchdog of the limits stops a call within a second or so of the limit.
        while (!done) {
            // Gives up the mutex while it waits, so Sweep.At can report. It returns true once done
            // is set and false after 22 s: with made at 500 on one such wake-up and still 500 on
            // the next, nothing new has begun in all that time.
            if (woken.wait_for(lock, std::chrono::duration<double>(kSeconds + 20), [&] { return done; })) break;
            if (made == seen) {
                std::cerr << "this call did not return: " << last << std::endl;
                // A thread stuck inside a library can't be stopped from outside, so the whole
                // process ends, with the call's name already printed and flushed by endl.
                std::abort();
            }
            seen = made;
        }
    });

    // The test's output is closed while the calls are made.
    std::vector<std::string> stopped, failures;
    double longest = 0;
    std::string longestCall;
    for (std::optional<double> from = 1; from;) {
        // Each batch in a frame of its own, which has the time limit to itself.
        Frames(1);
        const Clock::time_point start = Clock::now();
        try {
            // The picks depend on the number alone: the random ones are seeded from it, so a
            // number means the same choice of values wherever a batch begins. Of the pairs, the
            // 41st is values 2 and 1: floor(40 / 40) + 1 and 40 % 40 + 1. After the last call Run
            // gives nil, which leaves from empty and ends the loop.
            const Variant next = Eval(base::Format("Run({0})", static_cast<long>(*from)));
            from = next.AsNumber();
        } catch (const base::Error& error) {
            // Stopped by the time limit: the machine did its part, and the sweep goes on after that call.
            const std::lock_guard lock(mutex);
            // An error of another kind fails the test. Either way the call is listed as stopped
            // and the sweep goes on.
            if (std::string_view(error.what()).find("without returning") == std::string_view::npos)
                failures.push_back(error.what());
            stopped.push_back(last);
            // The stopped call isn't tried again, which also keeps made equal to count. If the
            // error struck while the values were being made, the script's current is nil and the
            // next batch makes them afresh.
            from = number + 1.0;
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        if (took.count() > longest) longest = took.count(), longestCall = last;
        // The resolver's functions wait on the system's resolver, which has timeouts of its own.
        if (took.count() > kSeconds + 2 && last.find(".dns.") == std::string::npos)
            failures.push_back(base::Format("{0} s, at {1}", took.count(), last));
    }
    {
        // Set under the mutex, so the guard can't find done false and then miss the notification
        // before it starts to wait.
        const std::lock_guard lock(mutex);
        done = true;
    }
    woken.notify_all();
    guard.join();
    // Sends what the calls left in the buffer to /dev/null before the real output is back.
    std::fflush(stdout);
    dup2(output, STDOUT_FILENO);
    close(output);

    EXPECT_THAT(failures, testing::IsEmpty());
    EXPECT_EQ(made, count);
    std::cout << made << " calls; the longest batch took " << longest << " s, at " << longestCall << "\n";
    for (const std::string& call : stopped) std::cout << "stopped by the time limit: " << call << "\n";
    ExpectScriptsRun();
}

// 1.5e9 and 2^30 fit an int as numbers, so looking at the argument alone wouldn't do; it is the
// size of the tree they call for that is refused. The list takes several ways in: constructors,
// match with a number for a pattern, operators with the number on either side, a grammar's rule,
// and repetition with both signs.
TEST_F(ArgumentSweepTest, LpegRefusesANumberTooLargeForAPattern) {
    // Each wrote a pattern's tree past its end: lpeg counts the nodes in an int.
    const char* const chunks[] = {
        "lpeg.B(2^31)",
        "lpeg.P(-2^31)",
        "lpeg.C(1.5e9)",
        "lpeg.match(2^30, 'x')",
        "return lpeg.P(1) * 2^31",
        "return -(2^31) + lpeg.P(1)",
        "lpeg.P({'r', r = 2^31})",
        "return lpeg.P(1) ^ 2^30",
        "return lpeg.P('abc') ^ -(2^28)",
    };
    Lua("lpeg = require('lpeg')");
    for (const char* chunk : chunks) {
        SCOPED_TRACE(chunk);
        EXPECT_THAT([&] { m_state.DoString(chunk, "hostile"); },
                    testing::ThrowsMessage<base::Error>(HasSubstr("pattern too large")));
        ExpectScriptsRun();
    }
    // Patterns of honest sizes are as they were.
    EXPECT_EQ(Eval("lpeg.match(lpeg.P(3) * lpeg.P(-1), 'abc')"), Variant(4));
    // At least two a's, here all four, then the end: the position after the match is 5.
    EXPECT_EQ(Eval("lpeg.match((lpeg.P('a') ^ 2) * -1, 'aaaa')"), Variant(5));
    // P(-2) matches where fewer than two characters are left. It takes none, so the position stays
    // 1.
    EXPECT_EQ(Eval("lpeg.match(lpeg.P(-2), 'a')"), Variant(1));
}

TEST_F(ArgumentSweepTest, ASocketWaitOfNotANumberIsHeldToTheLimit) {
    // Each waited for good inside the library, where the time limit can't reach. The machine's own division gives
    // the not-a-number that does; the one that the parser folds from 0/0 does not.
    const char* const chunks[] = {
        "socket.sleep(nan)",
        "socket.sleep(-nan)",
        "socket.select({}, nil, nan)",
        ("local server = socket.tcp() server:bind('127.0.0.1', 0) server:listen(1) server:settimeout(nan) "
         "server:accept()"),
    };
    Lua("socket = require('socket.core') local zero = 0 nan = zero / zero");
    for (const char* chunk : chunks) {
        SCOPED_TRACE(chunk);
        const Clock::time_point start = Clock::now();
        Lua(chunk);
        const std::chrono::duration<double> took = Clock::now() - start;
        // Below the time limit of 2 s, so a wait that only the limit ended would fail here too.
        EXPECT_LT(took.count(), 1);
    }
}

// The last script walks through allowed cases. From {1, 2}, 0 at 1 and 3 at 4 give 0,1,2,3;
// position 2.5 is cut to 2, so 9 lands second, and 5 is appended. Position 0 then moves all six
// up: t[1] takes the nil of t[0], and t[7] the 5. In keyed, whose length is 0, -63 means 64 moves
// down from slot 1 and is allowed, while -64 would take 65 and is refused.
TEST_F(ArgumentSweepTest, AnInsertFarOutsideItsTableEndsAtOnce) {
    // Each moved entries one by one toward a position two billion away, or a thousand below a table whose hash part
    // each move rebuilt, inside one call of the library's.
    Lua("keyed = {} for i = 1, 65536 do keyed['k' .. i] = i end");
    for (const char* chunk :
         {"table.insert({}, -2^31, 1)", "table.insert({1, 2}, 1e308, 1)", "table.insert({}, -1e308, 1)",
          "table.insert({}, 0/0, 1)", "table.insert({}, 2^31, 1)", "table.insert({}, -2^23, 1)",
          "table.insert(keyed, -1000, 1)", "table.insert(keyed, -64, 1)"}) {
        SCOPED_TRACE(chunk);
        const Clock::time_point start = Clock::now();
        EXPECT_THAT([&] { m_state.DoString(chunk, "insert"); },
                    testing::ThrowsMessage<base::Error>(testing::HasSubstr("position out of bounds")));
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1);
    }
    // Nearer, it is the library's: position 0 moves every entry up, and 1 takes what 0 held.
    Lua("local t = {1, 2} table.insert(t, 1, 0) table.insert(t, 4, 3) table.insert(t, 2.5, 9) table.insert(t, 5) "
        "same(table.concat(t, ','), '0,9,1,2,3,5') same(select('#', pcall(table.insert, {}, 1, 2, 3)), 2) "
        "table.insert(t, 0, -1) same(t[0], -1) same(t[1], nil) same(t[7], 5) table.insert(t, 20, 8) same(t[20], 8) "
        "table.insert(keyed, -63, 1) same(keyed[-63], 1)");
}

}  // namespace
}  // namespace rivod::script
