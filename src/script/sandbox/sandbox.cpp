#include "script/sandbox/sandbox.h"

#include "script/sandbox/json_encoders.h"
#include "script/sandbox/libraries.h"
#include "script/sandbox/library_weights.h"
#include "script/sandbox/patterns.h"
#include "script/sandbox/stand_in.h"

namespace rivod::script {
namespace {

using namespace libraries;

/// newproxy([false]): a proxy with a metatable would take a finalizer, which the collector runs with hooks off (so
/// no limit stops it) and at any allocation of the host's (where an error in it would end the process).
int Proxy(lua_State* lua) {
    if (lua_toboolean(lua, 1)) return luaL_argerror(lua, 1, "scripts make proxies without a metatable");
    return CallKept(lua);
}

/// Hides the metatables of the libraries' own values (files, sockets, patterns), for the same reason: their
/// finalizers must stay the libraries'.
void HideMetatables(lua_State* lua) {
    lua_pushnil(lua);
    while (lua_next(lua, LUA_REGISTRYINDEX)) {
        if (lua_type(lua, -2) == LUA_TSTRING && lua_istable(lua, -1)) {
            lua_getfield(lua, -1, "__gc");
            lua_getfield(lua, -2, "__metatable");
            if (!lua_isnil(lua, -2) && lua_isnil(lua, -1)) {
                lua_pushboolean(lua, false);
                lua_setfield(lua, -4, "__metatable");
            }
            lua_pop(lua, 2);
        }
        lua_pop(lua, 1);
    }
}

}  // namespace

void LockDownNativeLibraries(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    HoldJsonEncoders(lua);
    HoldPatternSizes(lua, sandbox, lua_gettop(lua));
    lua_getfield(lua, -1, "socket.core");
    if (lua_istable(lua, -1)) LockDownSockets(lua, sandbox);
    WeighNativeLibraries(lua);
    HideMetatables(lua);
}

void WithdrawProfiler(lua_State* lua) {
    const StackKept kept(lua);
    lua_getglobal(lua, "package");
    for (const char* table : {"preload", "loaded"}) {
        lua_getfield(lua, -1, table);
        Drop(lua, lua_gettop(lua), {"jit.profile"});
        lua_pop(lua, 1);
    }
}

void LockDown(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);

    LockDownIo(lua, sandbox);
    LockDownOs(lua, sandbox);

    // The library's pattern matcher runs inside one native call, where no time limit reaches it.
    lua_getglobal(lua, "string");
    ReplacePatternFunctions(lua, -1);
    lua_pop(lua, 1);
    // So does its quicksort, which an order made against its pivots takes quadratic; and its insert, which moves the
    // entries one by one down to whatever position it is given.
    LockDownTable(lua, sandbox);
    LockDownLoad(lua, sandbox);
    // The rest of the debug library reads and writes locals, upvalues, hooks and the registry.
    LockDownDebug(lua, sandbox);

    // Attaching to the compiler's events hands out the functions it compiles; the compiler itself stays as the host
    // set it.
    Narrow(lua, "jit", {"version", "version_num", "os", "arch", "status", "off", "flush"});

    LockDownPackage(lua, sandbox);

    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    StandIn<Proxy>(lua, sandbox, lua_gettop(lua), "newproxy");
    // Last, in front of the stand-ins too.
    WeighLibraries(lua);
    HideMetatables(lua);
}

}  // namespace rivod::script
