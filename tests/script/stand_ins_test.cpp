// What an honest script sees of the functions that the game's machine guards or stands in for: the same results,
// the same error values, the same places and function names in their messages, the same tracebacks, as a plain
// machine of the same libraries gives.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/compared_machines.h"

namespace rivod::script {
namespace {

/// `run(code)` runs a case as the chunk "eval" and gives, as one text, what it returned or raised. Every value is
/// shown with its type; a traceback is cut where the harness's own frames start, which the two machines don't share,
/// and the addresses of functions that it names by address are left out.
constexpr const char* kHarness = R"lua(
lpeg, socket = require("lpeg"), require("socket.core")
package.path, package.cpath = "./?.lua", ""

local function show(value)
    local kind = type(value)
    if kind == "string" then return "string " .. value:gsub("\n[^\n]*harness:.*$", ""):gsub("0x%x+", "0x") end
    if kind == "number" or kind == "boolean" or kind == "nil" then return kind .. " " .. tostring(value) end
    return kind
end

local function showAll(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = show((select(i, ...))) end
    return table.concat(parts, ", ")
end

-- The entries of a table, in the order of their keys.
function entries(t)
    local keys, parts = {}, {}
    for k in pairs(t) do keys[#keys + 1] = k end
    table.sort(keys, function(a, b)
        if type(a) ~= type(b) then return type(a) < type(b) end
        return a < b
    end)
    for i, k in ipairs(keys) do parts[i] = tostring(k) .. "=" .. tostring(t[k]) end
    return table.concat(parts, " ")
end

-- Values made from a seed the same way in both machines.
function Numbers(seed, count, range)
    local values = {}
    for i = 1, count do
        seed = (seed * 1103515245 + 12345) % 2147483648
        values[i] = seed % range
    end
    return values, seed
end

function run(code)
    local chunk, problem = loadstring(code, "=eval")
    if not chunk then return "does not load: " .. problem end
    return showAll(pcall(chunk))
end
)lua";

class StandInsTest : public test::ComparedMachinesTest {
protected:
    StandInsTest() {
        m_state.OpenNativeLibraries();
        LoadHarness(kHarness);
    }
};

/// A traceback from inside a function that the library calls back.
std::string Traceback(const std::string& body) {
    return "return select(2, xpcall(function() " + body + " end, debug.traceback))";
}

TEST_F(StandInsTest, ErrorsRaisedInOrBeneathAGuardedFunctionKeepTheirPlaceNameAndTraceback) {
    Compare({
        // lpeg: its own argument errors, in calls, method calls and operators.
        "local r = lpeg.match(lpeg.P('a'), nil)",
        "local p = lpeg.P('a') local r = p:match(nil)",
        "local p = lpeg.P('a') local r = p:match('a', 'x')",
        "local p = lpeg.P({})",
        "local p = lpeg.P({'r'})",
        "local p = lpeg.P(true) + nil",
        "local p = nil * lpeg.P(1)",
        "local p = lpeg.P(1) - {}",
        "local p = lpeg.P(1) ^ 'x'",
        "local p = lpeg.P(1) / nil",
        "local p = -lpeg.S(nil)",
        "local p = lpeg.R('abc')",
        "local p = lpeg.C()",
        "local p = lpeg.Cmt(1)",
        "local p = lpeg.B(lpeg.P(1) ^ 1)",
        "local p = lpeg.V()",
        "return lpeg.type(1), lpeg.match(lpeg.C(lpeg.P(1) ^ 0), 'abc', 2)",
        // ... and what its callbacks raise, at each level.
        "lpeg.match(lpeg.P(1) / function() error('in capture') end, 'a')",
        "lpeg.match(lpeg.P(1) / function() error('in capture', 2) end, 'a')",
        "lpeg.match(lpeg.P(1) / function() error('in capture', 3) end, 'a')",
        "lpeg.match(lpeg.Cmt(1, function() error({}) end), 'a')",
        "lpeg.match(lpeg.Cmt(1, function() error('at match time', 3) end), 'a')",
        "local g = setmetatable({'r'}, {__index = function(_, k) error('no rule ' .. k, 2) end}) lpeg.P(g)",
        Traceback("lpeg.match(lpeg.P(1) / function() error('in capture') end, 'a')"),
        Traceback("local p = lpeg.P(1) / function() error('in capture') end p:match('a')"),
        Traceback("lpeg.match(lpeg.Cmt(1, function() local x = nil + 1 end), 'a')"),
        Traceback("local r = lpeg.match(lpeg.P('a'), nil)"),
        // socket.core
        "socket.sleep('x')",
        "socket.select('x')",
        "socket.skip('x')",
        "local r = socket.protect(1)",
        "socket.protect(function() error('protected', 2) end)()",
        "return socket.protect(function() error({'a table'}) end)()",
        "local try = socket.newtry(function() error('finalizer', 2) end) try(nil, 'tried')",
        "return pcall(socket.newtry(), nil, 'tried')",
        "local s = socket.tcp() s:settimeout('x')",
        "local s = socket.tcp() s:bind()",
        "local s = socket.tcp() s.bind(1)",
        Traceback("socket.protect(function() error('protected') end)()"),
        // require, string.format, os.time, package.loaders. (A script's print is the client's log, and require
        // looks for scripts where the client keeps them.)
        "local r = require()",
        "local r = require(nil)",
        "package.preload.loading = function(name) error('loading ' .. name, 2) end require('loading')",
        Traceback("package.preload.loading = function() error('loading') end require('loading')"),
        "local r = package.loaders[1]()",
        "local s = string.format('%d', 'x')",
        "local s = ('%d'):format({})",
        "local s = string.format('%s', setmetatable({}, {__tostring = function() error('to string', 3) end}))",
        "local t = os.time({})",
        "local t = os.time(setmetatable({}, {__index = function(_, k) error('no ' .. k, 2) end}))",
        "local t = os.time(1)",
        // table.sort: its order function and __lt raise at each level, and the sort's own errors.
        "table.sort({3, 1, 2}, function(a, b) error('in order') end)",
        "table.sort({3, 1, 2}, function(a, b) error('in order', 2) end)",
        "table.sort({3, 1, 2}, function(a, b) error('in order', 3) end)",
        "table.sort({3, 1, 2}, function(a, b) return a.x < b end)",
        "local mt = {__lt = function() error('in lt', 2) end} table.sort({setmetatable({}, mt), setmetatable({}, mt)})",
        "local mt = {__lt = function() error('in lt', 3) end} table.sort({setmetatable({}, mt), setmetatable({}, mt)})",
        "table.sort({1, 'x', 2})",
        "table.sort({{}, {}})",
        "table.sort({true, false})",
        "table.sort(1)",
        "table.sort({}, 1)",
        "table.sort({3, 2, 1}, rawequal)",
        "local t = {3, 2, 1} table.sort(t, math.max) return entries(t)",
        "local t = {5, 4, 3, 2, 1, 6, 7, 8, 9, 10} table.sort(t, function() return true end) return entries(t)",
        "local t = {1, 1, 1, 1, 1} table.sort(t, function(a, b) return a <= b end) return entries(t)",
        Traceback("table.sort({3, 1, 2}, function(a, b) error('in order') end)"),
        Traceback("local mt = {__lt = function() error('in lt') end} "
                  "table.sort({setmetatable({}, mt), setmetatable({}, mt)})"),
        Traceback("table.sort({3, 1, 2}, function(a, b) return a < nil end)"),
        Traceback("table.sort({1, 'x', 2})"),
    });
}

/// `sorted(seed, count, answer)` sorts `count` numbers made from the seed and gives the outcome, every comparison
/// that the sort asked for, and the table. The order function answers by a true order, by one that contradicts itself,
/// or by chance; or there is none, and a third of the numbers are NaNs, which no order compares.
constexpr const char* kSorted = R"lua(
function sorted(seed, count, answer)
    local t
    t, seed = Numbers(seed, count, count)
    local asked = {}
    local order
    if answer == "true" then
        order = function(a, b) asked[#asked + 1] = a .. "<" .. b return a < b end
    elseif answer == "contradicting" then
        order = function(a, b) asked[#asked + 1] = a .. "<" .. b return a <= b end
    elseif answer == "chance" then
        order = function(a, b)
            asked[#asked + 1] = a .. "<" .. b
            seed = (seed * 1103515245 + 12345) % 2147483648
            return seed % 3 == 0
        end
    else
        for i = 1, count, 3 do t[i] = 0 / 0 end
    end
    local ok, message = pcall(table.sort, t, order)
    return tostring(ok) .. " " .. tostring(message) .. " | " .. table.concat(asked, " ") .. " | " ..
               table.concat(t, " ", 1, count)
end
)lua";

TEST_F(StandInsTest, SortsMakeTheLibrarysComparisonsAndGiveItsResults) {
    m_library.Run(kSorted, "=chunk");
    Lua(kSorted);
    std::vector<std::string> cases;
    std::mt19937 random(20260101);
    for (int i = 0; i < 1200; ++i) {
        const int count = std::uniform_int_distribution<int>(0, i % 10 == 0 ? 300 : 24)(random);
        const char* answer = std::array{"true", "contradicting", "chance", "nan"}[i % 4];
        cases.push_back("return sorted(" + std::to_string(random() % 100000) + ", " + std::to_string(count) + ", '" +
                        answer + "')");
    }
    Compare(cases);
}

TEST_F(StandInsTest, InsertsAtEveryPositionTheLibraryReachesAtOnceGiveItsTable) {
    Compare({
        "local t = {} table.insert(t, 5, 'v') return entries(t), #t",
        "local t = {} table.insert(t, 0, 'v') return entries(t), #t",
        "local t = {1, 2, 3} table.insert(t, 0, 'v') return entries(t), #t",
        "local t = {1, 2, 3} table.insert(t, -1, 'v') return entries(t), #t",
        "local t = {[-3] = 'a', [-1] = 'b', 1, 2} table.insert(t, -4, 'v') return entries(t), #t",
        "local t = {1, 2} table.insert(t, -1000, 'v') return entries(t), #t",
        "local t = {} table.insert(t, -100000, 'v') return entries(t), #t",
        "local t = {1} table.insert(t, 3, 'v') return entries(t), #t",
        "local t = {1, 2} table.insert(t, 2.7, 'v') return entries(t), #t",
        "local t = {1, 2} table.insert(t, -0.5, 'v') return entries(t), #t",
        "local t = {1, 2} table.insert(t, '2', 'v') return entries(t), #t",
        "local t = {1, 2} table.insert(t, ' 0x1 ', 'v') return entries(t), #t",
        "local t = {} table.insert(t, 2^31 - 1, 'v') return entries(t), #t",
        "local t = {} table.insert(t, 2^31 - 0.5, 'v') return entries(t), #t",
        "local t = {1, nil, 3} table.insert(t, 1, 'v') return entries(t)",
        "table.insert({}, 'x', 1)",
        "table.insert({}, 1, 2, 3)",
        "table.insert({})",
        "table.insert(nil, 1)",
    });
}

TEST_F(StandInsTest, CoroutinesPassOnWhatTheirFunctionsRaiseAndGiveAllTheirResults) {
    // A frame of a hundred locals.
    std::string wide = "local a1";
    for (int i = 2; i <= 100; ++i) wide += ", a" + std::to_string(i);
    Lua("function many(n, ...) if n == 0 then return ... end return many(n - 1, n, ...) end");
    m_library.Run("function many(n, ...) if n == 0 then return ... end return many(n - 1, n, ...) end");
    Compare({
        "return pcall(coroutine.wrap(function() error(42, 0) end))",
        "return pcall(coroutine.wrap(function() error(42) end))",
        "return pcall(coroutine.wrap(function() error(nil) end))",
        "return pcall(coroutine.wrap(function() error(false) end))",
        "return pcall(coroutine.wrap(function() error('text', 0) end))",
        "local t = {} local ok, e = pcall(coroutine.wrap(function() error(t) end)) return ok, e == t",
        "coroutine.wrap(function() error(42, 0) end)()",
        "coroutine.wrap(function() error('text', 0) end)()",
        "coroutine.wrap(function() error('text') end)()",
        "coroutine.wrap(function() local x = nil + 1 end)()",
        "local f = coroutine.wrap(function() end) f() f()",
        "return coroutine.resume(coroutine.create(function() error(42, 0) end))",
        "return coroutine.resume(coroutine.create(function() error('text') end))",
        "local t = {} for i = 1, 7999 do t[i] = i end "
        "return select('#', coroutine.resume(coroutine.create(function() return unpack(t) end)))",
        "local t = {} for i = 1, 7999 do t[i] = i end "
        "return select('#', coroutine.resume(coroutine.create(function() coroutine.yield(unpack(t)) end)))",
        "local t = {} for i = 1, 7999 do t[i] = i end "
        "return select('#', coroutine.wrap(function() return unpack(t) end)())",
        "return select('#', coroutine.resume(coroutine.create(function() return many(20000) end)))",
        "return select(20001, coroutine.resume(coroutine.create(function() return many(20000) end)))",
        "return select('#', coroutine.wrap(function() coroutine.yield(many(20000)) end)())",
        "local co = coroutine.wrap(function() coroutine.yield(many(20000)) return 'after' end) co() return co()",
        // Past what the caller's stack can hold, the values are lost in "stack overflow", and the coroutine goes on.
        "local co = coroutine.create(function() coroutine.yield(many(28000)) return 'after' end) "
        "local function deep(d) " +
            wide +
            " = d if d == 0 then return pcall(coroutine.resume, co) end "
            "local ok, e = deep(d - 1) return ok, e end "
            "local ok, e = deep(450) return ok, e, coroutine.resume(co)",
    });
}

}  // namespace
}  // namespace rivod::script
