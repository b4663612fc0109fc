/*
 * Cuts the debug table down to a traceback and a getinfo of the host's own. LockDownDebug installs
 * GetInfo, which checks the options, has lua_getinfo fill a record for a level or a function, and
 * copies the chosen fields into a new table. The inspected thread may differ from the calling one,
 * so values cross between two stacks.
 */
#include "script/sandbox/libraries.h"

#include <cstring>
#include <string>

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

/// Moves the value that lua_getinfo left on `thread` into the table on top of `lua`.
void TakeFromStack(lua_State* lua, lua_State* thread, const char* field) {
    // On one shared stack the value lies just under the table, so it is copied above and its old
    // slot removed.
    if (lua == thread) {
        lua_pushvalue(lua, -2);
        lua_remove(lua, -3);
    } else {
        lua_xmove(thread, lua, 1);
    }
    lua_setfield(lua, -2, field);
}

void SetField(lua_State* lua, const char* field, const char* text) {
    lua_pushstring(lua, text);
    lua_setfield(lua, -2, field);
}

void SetField(lua_State* lua, const char* field, int number) {
    lua_pushinteger(lua, number);
    lua_setfield(lua, -2, field);
}

/// debug.getinfo([thread,] level or function [, what]), as the library's, but the table never holds the function
/// ("f" is passed over): the functions on a stack are how a script would reach what the sandbox took away.
int GetInfo(lua_State* lua) {
    int argument = 1;
    lua_State* thread = lua;
    if (lua_type(lua, 1) == LUA_TTHREAD) {
        thread = lua_tothread(lua, 1);
        argument = 2;
    }
    std::string what;
    for (const char* option = luaL_optstring(lua, argument + 1, "flnSu"); *option; ++option) {
        if (!std::strchr("SlnuLf", *option)) luaL_argerror(lua, argument + 1, "invalid option");
        // Repeats are dropped too: "SfS" becomes "S", and the default becomes "lnSu".
        if (*option != 'f' && what.find(*option) == what.npos) what += *option;
    }
    lua_Debug record{};
    if (lua_isnumber(lua, argument)) {
        // A level past the end of the stack gives nil, not an error.
        if (!lua_getstack(thread, static_cast<int>(lua_tointeger(lua, argument)), &record)) {
            lua_pushnil(lua);
            return 1;
        }
    } else if (lua_isfunction(lua, argument)) {
        // The leading '>' makes lua_getinfo pop the function from the thread's stack instead of
        // reading a level from the record.
        what.insert(what.begin(), '>');
        lua_pushvalue(lua, argument);
        lua_xmove(lua, thread, 1);
    } else {
        return luaL_argerror(lua, argument, "function or level expected");
    }
    if (!lua_getinfo(thread, what.c_str(), &record)) return luaL_argerror(lua, argument + 1, "invalid option");

    // Made only after lua_getinfo has pushed its lines, the order that TakeFromStack relies on.
    lua_createtable(lua, 0, 8);
    if (what.find('S') != what.npos) {
        SetField(lua, "source", record.source);
        SetField(lua, "short_src", record.short_src);
        SetField(lua, "linedefined", record.linedefined);
        SetField(lua, "lastlinedefined", record.lastlinedefined);
        SetField(lua, "what", record.what);
    }
    if (what.find('l') != what.npos) SetField(lua, "currentline", record.currentline);
    if (what.find('u') != what.npos) SetField(lua, "nups", record.nups);
    if (what.find('n') != what.npos) {
        // Without a known name the field stays absent.
        if (record.name) SetField(lua, "name", record.name);
        SetField(lua, "namewhat", record.namewhat);
    }
    if (what.find('L') != what.npos) TakeFromStack(lua, thread, "activelines");
    return 1;
}

}  // namespace

void LockDownDebug(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "debug");
    KeepOnly(lua, {"traceback"});
    PushOwn<GetInfo>(lua, sandbox);
    lua_setfield(lua, -2, "getinfo");
    Publish(lua, "debug");
}

}  // namespace rivod::script::libraries
