// Recursion that passes through C functions, as a hostile script would write it. Each level takes C stack, which
// LuaJIT leaves to the program that embeds it: every road must end in a catchable error, and the machine must run
// scripts afterwards.
#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "script/class.h"
#include "script/machine/machine.h"
#include "script/sandbox/c_stack.h"
#include "script/sandbox/limits.h"
#include "support/plain_machine.h"
#include "support/script_crawler.h"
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
    {"socket.newtry's finalizer",
     "local try try = socket.newtry(function() coroutine.wrap(function() try(nil, 'x') end)() end) try(nil, 'x')"},
    {"a host function that calls back", "local function f() Host.Call(f) end f()"},
    {"a host function inside a coroutine", "local function f() Host.Call(function() coroutine.wrap(f)() end) end f()"},
};

class CStackTest : public test::ScriptTest, public testing::WithParamInterface<Road> {
protected:
    CStackTest() {
        Library(m_state, "Host").Function("Call", [](const ScriptFunctionRef& function) { function.Call(); });
        m_state.OpenNativeLibraries();
        // A road that loops rather than nests ends at the time limit instead of never. The deepest roads take seconds
        // of their own to reach the floor of the C stack, and more under the sanitizers and beside other tests.
        SetLimits(m_state, {.seconds = 120});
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

/// Whether a function's code lies in the client's own program rather than in a library.
bool IsTheClients(lua_CFunction function) {
    Dl_info own{}, theirs{};
    dladdr(reinterpret_cast<void*>(&CStackLow), &own);
    return dladdr(reinterpret_cast<void*>(function), &theirs) && theirs.dli_fbase == own.dli_fbase;
}

/// The libraries' functions that never call back into scripts: no callback, no metamethod met through the C
/// interface, no loader. `pcall`, `xpcall`, `tostring` and the like call through the interpreter, in the same C
/// frame. Each is named by the Lua expression of the table that holds it, and its field in that table.
const std::map<std::string, std::vector<std::string>> kLeaves = {
    {"_G", {"assert",  "collectgarbage", "error",    "gcinfo",   "getfenv", "getmetatable", "ipairs",
            "next",    "pairs",          "pcall",    "rawequal", "rawget",  "rawset",       "select",
            "setfenv", "setmetatable",   "tonumber", "tostring", "type",    "unpack",       "xpcall"}},
    {"{(ipairs({}))}", {"1"}},
    {"package.loaded.bit",
     {"arshift", "band", "bnot", "bor", "bswap", "bxor", "lshift", "rol", "ror", "rshift", "tobit", "tohex"}},
    {"package.loaded.cjson",
     {"decode", "decode_invalid_numbers", "decode_max_depth", "encode", "encode_invalid_numbers", "encode_keep_buffer",
      "encode_max_depth", "encode_number_precision", "encode_sparse_array", "new"}},
    {"package.loaded['cjson.safe']",
     {"decode", "decode_invalid_numbers", "decode_max_depth", "encode", "encode_invalid_numbers", "encode_keep_buffer",
      "encode_max_depth", "encode_number_precision", "encode_sparse_array", "new"}},
    {"coroutine", {"create", "isyieldable", "running", "status", "yield"}},
    {"debug", {"traceback"}},
    {"io", {"close", "flush", "read", "type", "write"}},
    {"getmetatable(io.stdout)", {"__tostring", "close", "flush", "lines", "read", "seek", "setvbuf", "write"}},
    {"jit", {"flush", "off", "status"}},
    {"jit.opt", {"start"}},
    {"require('jit.profile')", {"dumpstack", "start", "stop"}},
    {"math", {"abs",   "acos",   "asin",       "atan",  "atan2", "ceil",  "cos", "cosh", "exp",
              "floor", "fmod",   "frexp",      "ldexp", "log",   "log10", "max", "min",  "modf",
              "pow",   "random", "randomseed", "sin",   "sinh",  "sqrt",  "tan", "tanh"}},
    {"os", {"clock", "date", "difftime"}},
    {"package", {"searchpath", "seeall"}},
    {"package.preload", {"table.clear", "table.new"}},
    {"string", {"byte", "char", "dump", "lower", "rep", "reverse", "sub", "upper"}},
    {"table", {"concat", "insert", "maxn"}},
};

/// Names a library function the same way in every machine: by its code, or for one of the interpreter's own
/// (whose code lies in the interpreter, not in a C function) by the number that the interpreter gives it.
std::string Identity(lua_State* lua, int index) {
    if (const lua_CFunction function = lua_tocfunction(lua, index)) {
        return std::to_string(reinterpret_cast<std::uintptr_t>(function));
    }
    lua_getglobal(lua, "tostring");
    lua_pushvalue(lua, index < 0 ? index - 1 : index);
    lua_call(lua, 1, 1);
    std::string text = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    return text.find("builtin#") == text.npos ? "" : text;
}

/// The functions of the leaves, read from a machine of the libraries alone.
std::set<std::string> Leaves() {
    test::PlainMachine machine;
    machine.Run("require 'cjson' require 'cjson.safe' package.loaded.bit = require 'bit'");
    lua_State* plain = machine.Lua();
    std::set<std::string> leaves;
    for (const auto& [table, fields] : kLeaves) {
        luaL_dostring(plain, ("return " + table).c_str());
        EXPECT_TRUE(lua_istable(plain, -1)) << table;
        for (const std::string& field : fields) {
            const bool index = !field.empty() && std::isdigit(static_cast<unsigned char>(field[0]));
            index ? lua_rawgeti(plain, -1, std::stoi(field)) : lua_getfield(plain, -1, field.c_str());
            EXPECT_TRUE(lua_iscfunction(plain, -1)) << table << "." << field;
            const std::string identity = Identity(plain, -1);
            EXPECT_NE(identity, "") << table << "." << field;
            leaves.insert(identity);
            lua_pop(plain, 1);
        }
        lua_settop(plain, 0);
    }
    return leaves;
}

class CStackGuardsTest : public test::ScriptTest {};

TEST_F(CStackGuardsTest, EveryLibraryFunctionThatScriptsReachCallsNoScriptOrStandsBehindACheck) {
    const std::set<std::string> leaves = Leaves();
    m_state.OpenNativeLibraries();
    m_state.Start();
    m_state.DoString("cjson, safe, bit = require 'cjson', require 'cjson.safe', require 'bit'");
    const Machine::Scope scope(m_state.GetMachine());
    std::string unguarded;
    lua_State* lua = scope.Lua();
    test::ScriptCrawler crawler(lua, [&](const std::string& path, lua_CFunction function) {
        // No script calls a finalizer: the metatables that hold them are hidden.
        if ((!function || !IsTheClients(function)) && !leaves.contains(Identity(lua, -1)) && !path.ends_with(".__gc")) {
            unguarded += path + " ";
        }
        return true;
    });
    crawler.WalkScriptsView();
    EXPECT_EQ(unguarded, "");
}

}  // namespace
}  // namespace rivod::script
