#include "script/sandbox/libraries.h"

#include <algorithm>
#include <chrono>

#include "script/sandbox/held_descriptors.h"
#include "script/sandbox/library_weights.h"
#include "script/sandbox/limits.h"

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

/// The longest that one call of the socket library may wait.
double WaitLimit(lua_State* lua) {
    return Own(lua).socketWaitSeconds;
}

/// Puts `limit` in place of a longer wait at `index`, and of an endless one (nil or negative) where there is such a
/// thing. Gives whether it did.
bool HoldWait(lua_State* lua, int index, bool endless, double limit) {
    const bool number = lua_isnumber(lua, index);
    const double wait = number ? lua_tonumber(lua, index) : 0;
    // Not a number is the longest wait of all: the library turns it into a negative count of seconds, which sleep
    // retries without end and a socket's wait reads as no timeout.
    if (number ? !(wait <= limit) || (endless && wait < 0) : endless && lua_isnil(lua, index)) {
        lua_pushnumber(lua, limit);
        lua_replace(lua, index);
        return true;
    }
    return false;
}

/// Less of the call's time than this is none: the library's waits count whole milliseconds.
constexpr double kNoTimeLeft = 0.002;

/// What is left of the call's time for a wait that begins now, after the time limit's error when nothing is.
double TimeLeft(lua_State* lua) {
    const double left = Limits::SecondsLeft(lua);
    if (left < kNoTimeLeft) Limits::RaiseTimeLimit(lua);
    return left;
}

/// Whether the result at `index` says that a wait of the library timed out.
bool TimedOut(lua_State* lua, int index) {
    return lua_gettop(lua) >= index && lua_type(lua, index) == LUA_TSTRING && ToView(lua, index) == "timeout";
}

/// socket.sleep(seconds). A sleep that the call's deadline cut short ends with the time limit's error, so that the
/// script can't go on in the moment before the watchdog sees the overrun.
int HeldSleep(lua_State* lua) {
    const double left = TimeLeft(lua);
    const bool cut = HoldWait(lua, 1, false, std::min(WaitLimit(lua), left)) && left < WaitLimit(lua);
    const int results = CallKept(lua);
    if (cut) Limits::RaiseTimeLimit(lua);
    return results;
}

/// Where a socket's total timeout, as the script set it, is kept: a table weak in its keys, the sockets.
char totalTimeouts;

void PushTotalTimeouts(lua_State* lua) {
    lua_pushlightuserdata(lua, &totalTimeouts);
    lua_rawget(lua, LUA_REGISTRYINDEX);
    if (lua_istable(lua, -1)) return;
    lua_pop(lua, 1);
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "k");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_pushlightuserdata(lua, &totalTimeouts);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

/// A socket's settimeout(seconds [, mode]). The timeout lasts past the call, so it is held to the wait limit only.
int HeldTimeout(lua_State* lua) {
    lua_settop(lua, std::max(lua_gettop(lua), 3));
    HoldWait(lua, 2, true, WaitLimit(lua));
    const char* mode = lua_tostring(lua, 3);
    if (mode && (*mode == 't' || *mode == 'r') && lua_isuserdata(lua, 1) && lua_isnumber(lua, 2)) {
        PushTotalTimeouts(lua);
        lua_pushvalue(lua, 1);
        lua_pushvalue(lua, 2);
        lua_rawset(lua, -3);
        lua_pop(lua, 1);
    }
    return CallKept(lua);
}

/// Sets the total timeout of the socket at index 1 through the library's own settimeout, past the stand-in.
void SetTotalTimeout(lua_State* lua, double seconds) {
    const int top = lua_gettop(lua);
    lua_getfield(lua, 1, "settimeout");
    PushUnweighed(lua, -1);
    if (lua_tocfunction(lua, -1) == Checked<HeldTimeout>) PushKept(lua, lua_gettop(lua));
    lua_pushvalue(lua, 1);
    lua_pushnumber(lua, seconds);
    lua_pushliteral(lua, "t");
    lua_call(lua, 3, 0);
    lua_settop(lua, top);
}

/// A socket's wait: accept, connect, receive and send. The whole operation, not only each of its waits, is held to
/// what is left of the call's time, since a peer that sends a byte now and then would keep a wait for each going;
/// the script's own total timeout comes back afterwards. One that timed out at the deadline ends with the time limit's
/// error.
int CallClipped(lua_State* lua) {
    const double left = TimeLeft(lua);
    if (!(left < WaitLimit(lua)) || !lua_isuserdata(lua, 1)) return CallKept(lua);
    PushTotalTimeouts(lua);
    lua_pushvalue(lua, 1);
    lua_rawget(lua, -2);
    const double own = lua_isnumber(lua, -1) ? lua_tonumber(lua, -1) : -1;
    lua_pop(lua, 2);
    const bool toDeadline = !(own >= 0 && own < left);
    SetTotalTimeout(lua, toDeadline ? left : own);
    const int count = lua_gettop(lua);
    // In a protected call, so that the script's own timeout comes back whatever the operation raises.
    PushKept(lua, 0);
    for (int i = 1; i <= count; ++i) lua_pushvalue(lua, i);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    {
        const Limits::Library::Through through(lua);
        status = lua_pcall(lua, count, LUA_MULTRET, 0);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetTotalTimeout(lua, own);
    if (status != 0) return lua_error(lua);
    // Its results: nil, "timeout" and what else the operation gives. A wait of the socket's own shorter timeout ends
    // sooner.
    if (toDeadline && TimedOut(lua, count + 2) && took >= left - kNoTimeLeft) Limits::RaiseTimeLimit(lua);
    return lua_gettop(lua) - count;
}

/// socket.select(receivers, senders [, seconds])
int HeldSelect(lua_State* lua) {
    lua_settop(lua, 3);
    const double left = TimeLeft(lua);
    const bool cut = HoldWait(lua, 3, true, std::min(WaitLimit(lua), left)) && left < WaitLimit(lua);
    const int results = CallKept(lua);
    // It gives the sockets that are ready and, when none is, "timeout".
    if (cut && TimedOut(lua, 3)) Limits::RaiseTimeLimit(lua);
    return results;
}

/// socket.tcp(), the others that make a socket, and a server's accept: their sockets' waits start at the limit rather
/// than without end.
template <lua_CFunction kCall>
int HeldSocket(lua_State* lua) {
    if (!RoomToOpen(lua, Held::Socket)) return Fail(lua);
    const int results = kCall(lua);
    const int first = lua_gettop(lua) - results + 1;
    if (!lua_isuserdata(lua, first)) return results;
    CountOpen(lua, first, Held::Socket);
    lua_getfield(lua, first, "settimeout");
    lua_pushvalue(lua, first);
    lua_pushnumber(lua, WaitLimit(lua));
    lua_call(lua, 2, 0);
    return results;
}

}  // namespace

void LockDownSockets(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    const int core = lua_gettop(lua);
    for (const char* name : {"tcp", "tcp4", "tcp6", "udp", "udp4", "udp6"})
        StandIn<HeldSocket<CallKept>>(lua, sandbox, core, name);
    StandIn<HeldSleep>(lua, sandbox, core, "sleep");
    StandIn<HeldSelect>(lua, sandbox, core, "select");
    // It connects with no limit on the wait; a socket's own connect has one.
    Drop(lua, core, {"connect"});
    for (const char* kind : {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}", "udp{unconnected}"}) {
        luaL_getmetatable(lua, kind);
        if (lua_istable(lua, -1)) lua_getfield(lua, -1, "__index");
        if (lua_istable(lua, -1)) {
            // A socket given another descriptor would read and write any file that the process has open.
            Drop(lua, lua_gettop(lua), {"setfd"});
            const int methods = lua_gettop(lua);
            StandIn<HeldTimeout>(lua, sandbox, methods, "settimeout");
            const auto has = [&](const char* name) {
                lua_getfield(lua, methods, name);
                const bool present = lua_isfunction(lua, -1);
                lua_pop(lua, 1);
                return present;
            };
            if (has("accept")) StandIn<HeldSocket<CallClipped>>(lua, sandbox, methods, "accept");
            for (const char* name : {"connect", "receive", "receivefrom", "send", "sendto"})
                if (has(name)) StandIn<CallClipped>(lua, sandbox, methods, name);
        }
        lua_settop(lua, core);
    }
}

}  // namespace rivod::script::libraries
