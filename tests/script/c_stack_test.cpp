// Recursion that passes through C functions, as a hostile script would write it. Each level takes C stack, which
// LuaJIT leaves to the program that embeds it: every road must end in a catchable error, and the machine must run
// scripts afterwards.
#include "script/class.h"
#include "script/machine/limits.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using testing::HasSubstr;

struct Road {
    const char* name;
    const char* chunk;
};

/// Each chunk recurses without end through one C function or another; `socket`, `lpeg` and `Host` are at hand.
const Road kRoads[] = {
    {"coroutine.wrap", "local function f() coroutine.wrap(f)() end f()"},
    {"coroutine.resume",
     "local function f() local ok, e = coroutine.resume(coroutine.create(f)) if not ok then error(e, 0) end end f()"},
    {"a wrapped coroutine's body that resumes the next",
     "local function f() local co = coroutine.wrap(function() f() end) co() end f()"},
    {"load's reader", "local function r() load(r) return nil end load(r)"},
    {"gsub's replacement function", "local function f(s) return (string.gsub(s, '.', f)) end f('ab')"},
    {"gsub's replacement table",
     "local t t = setmetatable({}, {__index = function() return (('ab'):gsub('.', t)) end}); ('ab'):gsub('.', t)"},
    {"gmatch's iterator inside gsub",
     "local function f(s) for w in s:gmatch('.') do return (s:gsub('.', f)) end end f('ab')"},
    {"print's __tostring", "local t t = setmetatable({}, {__tostring = function() print(t) return '' end}) print(t)"},
    {"tostring's __tostring",
     "local t t = setmetatable({}, {__tostring = function() return (tostring(t)) end}) tostring(t)"},
    {"string.format's __tostring",
     "local t t = setmetatable({}, {__tostring = function() return string.format('%s', t) end}) "
     "string.format('%s', t)"},
    {"table.sort's comparator",
     "local function f() table.sort({3, 2, 1}, function(a, b) f() return a < b end) end f()"},
    {"table.sort's __lt",
     "local mt mt = {__lt = function() table.sort({setmetatable({}, mt), setmetatable({}, mt)}) return false end} "
     "table.sort({setmetatable({}, mt), setmetatable({}, mt)})"},
    {"os.time's __index", "local t t = setmetatable({}, {__index = function() return os.time(t) end}) os.time(t)"},
    {"os.time as its own __index, with no script function between",
     "local t = setmetatable({}, {__index = os.time}) os.time(t)"},
    {"require's loader",
     "local n = 0 setmetatable(package.preload, {__index = function() return function() n = n + 1 "
     "require('road' .. n) end end}) require('road')"},
    {"lpeg's match-time capture",
     "local p p = lpeg.P(function(s, i) lpeg.match(p, s) return i end) lpeg.match(p, 'a')"},
    {"lpeg's function capture", "local p p = lpeg.P(1) / function(c) return p:match(c) end p:match('a')"},
    {"lpeg's grammar table", "local g g = setmetatable({'r'}, {__index = function() return lpeg.P(g) end}) lpeg.P(g)"},
    {"socket.select's getfd",
     "local t t = setmetatable({}, {__index = function() return function() socket.select({t}, nil, 0) end end}) "
     "socket.select({t}, nil, 0)"},
    {"socket.protect", "local f f = socket.protect(function() f() end) f()"},
    {"a host function that calls back", "local function f() Host.Call(f) end f()"},
    {"a host function inside a coroutine", "local function f() Host.Call(function() coroutine.wrap(f)() end) end f()"},
};

class CStackTest : public test::ScriptTest, public testing::WithParamInterface<Road> {
protected:
    CStackTest() {
        Library(m_state, "Host").Function("Call", [](const ScriptFunctionRef& function) { function.Call(); });
        m_state.OpenNativeLibraries();
        // A road that loops rather than nests ends at the time limit instead of never.
        SetLimits(m_state, {.seconds = 5});
        Lua("lpeg, socket = require 'lpeg', require 'socket.core'");
    }
};

TEST_P(CStackTest, EndsInACatchableError) {
    const Road& road = GetParam();
    // Caught by the script itself, the error leaves the machine to go on.
    const std::vector<Variant> results = m_state.DoString(
        std::string("local ok, message = pcall(function() ") + road.chunk + " end) return ok, tostring(message)",
        "hostile");
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0], Variant(false));
    ASSERT_TRUE(results[1].AsString());
    EXPECT_THAT(*results[1].AsString(), HasSubstr("stack overflow"));
    EXPECT_EQ(Eval("(function() local t = {} for i = 1, 1000 do t[i] = {i} end return #t end)()"), Variant(1000));
    // Uncaught, it reaches the host as a script error.
    EXPECT_THROW(m_state.DoString(road.chunk, "hostile"), base::Error);
}

INSTANTIATE_TEST_SUITE_P(Roads, CStackTest, testing::ValuesIn(kRoads), [](const auto& info) {
    std::string name;
    for (const char c : std::string_view(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace rivod::script
