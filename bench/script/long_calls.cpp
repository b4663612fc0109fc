// What the game's machine pays for its limits and checks: gsub's replacements and cjson's encoder held to the time
// limit, coroutines and lpeg's captures, which call back into scripts, behind the check of the C stack, and the small
// library calls that scripts make most, each weighed before it begins. Each call
// against the library's own, in a plain machine that runs without the compiler, as the game's does.
#include <lua.hpp>

#include "base/log.h"
#include "engine/core/runtime.h"
#include "script/machine/machine.h"
#include "script/sandbox/limits.h"
#include "script/script_state.h"
#include "support/figures.h"

extern "C" {
int luaopen_cjson(lua_State* lua);
int luaopen_lpeg(lua_State* lua);
}

using namespace rivod;

namespace {

/// Makes the functions of both sides: a gsub with a function replacement over 64 KB of words, an encode of a table
/// whose text is about 1 MB, a thousand resumes of a coroutine that yields, and an lpeg match with a function capture
/// for each word of the 64 KB.
constexpr const char* kWork = R"lua(
    local cjson, lpeg = require("cjson"), require("lpeg")
    local words = ("alpha beta gamma delta "):rep(2800)
    local records = {}
    for i = 1, 11500 do
        records[i] = {id = i, name = "record " .. i, tags = {"a", "b", i % 7}, score = i / 3, on = i % 2 == 0}
    end
    assert(#cjson.encode(records) > 900000)
    local yielding = coroutine.wrap(function() while true do coroutine.yield(1) end end)
    local resumed = coroutine.create(function() while true do coroutine.yield(1) end end)
    local seen = 0
    local word = lpeg.C(lpeg.R("az") ^ 1) / function(w) seen = seen + #w end
    local captures = (word + 1) ^ 0
    captures:match(words)
    assert(seen == 53200)
    local parts = {"a", "b", "c", "d"}
    return function() return words:gsub("%a+", function(w) return w end) end,
           function() return cjson.encode(records) end,
           function() for i = 1, 1000 do yielding() coroutine.resume(resumed) end end,
           function() return captures:match(words) end,
           function()
               for i = 1, 1000 do
                   local text = string.format("%d: %s", i, "name") .. table.concat(parts, ",") .. ("-"):rep(4)
                   text:find("name", 1, true)
               end
           end
)lua";

struct Plain {
    Plain() : lua(luaL_newstate()) {
        luaL_openlibs(lua);
        luaJIT_setmode(lua, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
        lua_getglobal(lua, "package");
        lua_getfield(lua, -1, "preload");
        lua_pushcfunction(lua, luaopen_cjson);
        lua_setfield(lua, -2, "cjson");
        lua_pushcfunction(lua, luaopen_lpeg);
        lua_setfield(lua, -2, "lpeg");
        lua_settop(lua, 0);
        if (luaL_loadstring(lua, kWork) != 0 || lua_pcall(lua, 0, 5, 0) != 0) throw base::Error(lua_tostring(lua, -1));
        small = luaL_ref(lua, LUA_REGISTRYINDEX);
        match = luaL_ref(lua, LUA_REGISTRYINDEX);
        resume = luaL_ref(lua, LUA_REGISTRYINDEX);
        encode = luaL_ref(lua, LUA_REGISTRYINDEX);
        gsub = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    ~Plain() { lua_close(lua); }
    void Call(int function) const {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        if (lua_pcall(lua, 0, 0, 0) != 0) throw base::Error(lua_tostring(lua, -1));
    }
    lua_State* lua;
    int gsub = 0;
    int encode = 0;
    int resume = 0;
    int match = 0;
    int small = 0;
};

}  // namespace

int main() {
    base::SetLogToConsole(false);
    const engine::Runtime runtime;
    script::ScriptState state;
    state.OpenNativeLibraries();
    script::SetLimits(state, {.seconds = 10, .bytes = std::size_t{512} << 20});
    const std::vector<script::Variant> ours = state.DoString(kWork, "work");
    const script::ScriptFunctionRef gsub = ours.at(0).AsFunction();
    const script::ScriptFunctionRef encode = ours.at(1).AsFunction();
    const script::ScriptFunctionRef resume = ours.at(2).AsFunction();
    const script::ScriptFunctionRef match = ours.at(3).AsFunction();
    const script::ScriptFunctionRef small = ours.at(4).AsFunction();
    const Plain plain;
    bench::Compare(
        {.figure = "gsub with a function replacement, 64 KB",
         .baseline = "the library's gsub",
         .limit = 1.5,
         .instructions = true},
        [&] { gsub.Call(); }, [&] { plain.Call(plain.gsub); });
    bench::Compare(
        {.figure = "cjson.encode of a 1 MB table, walked first",
         .baseline = "the library's encode",
         .limit = 1.5,
         .instructions = true},
        [&] { encode.Call(); }, [&] { plain.Call(plain.encode); });
    bench::Compare(
        {.figure = "a coroutine resumed and yielding, 2000 times",
         .baseline = "the library's resume",
         .limit = 1.5,
         .instructions = true},
        [&] { resume.Call(); }, [&] { plain.Call(plain.resume); });
    bench::Compare(
        {.figure = "an lpeg match with a function capture for each word, 64 KB",
         .baseline = "the library's match",
         .limit = 1.5,
         .instructions = true},
        [&] { match.Call(); }, [&] { plain.Call(plain.match); });
    bench::Compare(
        {.figure = "a thousand rounds of small library calls (format, concat, rep, find)",
         .baseline = "the library's functions",
         .limit = 1.5,
         .instructions = true},
        [&] { small.Call(); }, [&] { plain.Call(plain.small); });
}
