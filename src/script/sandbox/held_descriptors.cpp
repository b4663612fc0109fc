#include "script/sandbox/held_descriptors.h"

#include <sys/stat.h>

#include <cstdio>
#include <lua.hpp>
#include <string_view>

namespace rivod::script {
namespace {

/// The registry's key of the ledger: a table that holds, for each kind, a table weak in its keys of what scripts have
/// opened, and the number of entries put in it since it was last counted.
const char kLedger = 0;

int SetOf(Held kind) {
    return kind == Held::File ? 1 : 2;
}

int CountOf(Held kind) {
    return SetOf(kind) + 2;
}

int Most(Held kind) {
    return kind == Held::File ? kMostFiles : kMostSockets;
}

/// Pushes the ledger, made on first use.
void PushLedger(lua_State* lua) {
    lua_pushlightuserdata(lua, const_cast<char*>(&kLedger));
    lua_rawget(lua, LUA_REGISTRYINDEX);
    if (lua_istable(lua, -1)) return;
    lua_pop(lua, 1);
    lua_createtable(lua, 4, 0);
    for (const Held kind : {Held::File, Held::Socket}) {
        lua_newtable(lua);
        lua_createtable(lua, 0, 1);
        lua_pushliteral(lua, "k");
        lua_setfield(lua, -2, "__mode");
        lua_setmetatable(lua, -2);
        lua_rawseti(lua, -2, SetOf(kind));
        lua_pushinteger(lua, 0);
        lua_rawseti(lua, -2, CountOf(kind));
    }
    lua_pushlightuserdata(lua, const_cast<char*>(&kLedger));
    lua_pushvalue(lua, -2);
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

/// Whether the file or socket on top may hold a descriptor. A file's name for itself, which the library gives from a
/// metatable that scripts can neither reach nor change, says "closed" once it is closed for good. A socket may connect
/// or bind again after it is closed, and take a new descriptor then, so it counts for as long as it lives.
bool IsOpen(lua_State* lua, Held kind) {
    if (kind == Held::Socket) return true;
    const int top = lua_gettop(lua);
    bool open = true;
    if (lua_getmetatable(lua, top)) {
        lua_getfield(lua, -1, "__tostring");
        lua_pushvalue(lua, top);
        if (lua_iscfunction(lua, -2) && lua_pcall(lua, 1, 1, 0) == 0 && lua_type(lua, -1) == LUA_TSTRING) {
            open = std::string_view(lua_tostring(lua, -1)) != "file (closed)";
        }
    }
    lua_settop(lua, top);
    return open;
}

/// Takes out of the set at the ledger's `set` what has been closed, and stores and gives the number left.
int Recount(lua_State* lua, int ledger, Held kind) {
    lua_rawgeti(lua, ledger, SetOf(kind));
    const int set = lua_gettop(lua);
    int open = 0;
    // Entries are cleared only after the walk, since clearing one during it may lose the walk's place.
    lua_newtable(lua);
    const int closed = lua_gettop(lua);
    int closedCount = 0;
    lua_pushnil(lua);
    while (lua_next(lua, set)) {
        lua_pop(lua, 1);
        lua_pushvalue(lua, -1);
        if (IsOpen(lua, kind)) {
            ++open;
            lua_pop(lua, 1);
        } else {
            lua_rawseti(lua, closed, ++closedCount);
        }
    }
    for (int entry = 1; entry <= closedCount; ++entry) {
        lua_rawgeti(lua, closed, entry);
        lua_pushnil(lua);
        lua_rawset(lua, set);
    }
    lua_pop(lua, 2);
    lua_pushinteger(lua, open);
    lua_rawseti(lua, ledger, CountOf(kind));
    return open;
}

}  // namespace

bool RoomToOpen(lua_State* lua, Held kind) {
    PushLedger(lua);
    const int ledger = lua_gettop(lua);
    lua_rawgeti(lua, ledger, CountOf(kind));
    const int counted = static_cast<int>(lua_tointeger(lua, -1));
    lua_pop(lua, 1);
    bool room = counted < Most(kind) || Recount(lua, ledger, kind) < Most(kind);
    if (!room) {
        lua_gc(lua, LUA_GCCOLLECT, 0);
        // A collection keeps what it finalizes as a weak table's key until the next one; a file says by then that
        // it is closed, but a socket can't.
        if (kind == Held::Socket) lua_gc(lua, LUA_GCCOLLECT, 0);
        room = Recount(lua, ledger, kind) < Most(kind);
    }
    lua_pop(lua, 1);
    if (!room) {
        lua_pushfstring(lua,
                        kind == Held::File ? "too many open files: scripts may hold %d at once"
                                           : "too many sockets: scripts may hold %d at once",
                        Most(kind));
    }
    return room;
}

void CountOpen(lua_State* lua, int index, Held kind) {
    if (!lua_isuserdata(lua, index)) return;
    index = index < 0 ? lua_gettop(lua) + index + 1 : index;
    PushLedger(lua);
    lua_rawgeti(lua, -1, SetOf(kind));
    lua_pushvalue(lua, index);
    lua_rawget(lua, -2);
    const bool known = !lua_isnil(lua, -1);
    lua_pop(lua, 1);
    if (!known) {
        lua_pushvalue(lua, index);
        lua_pushboolean(lua, true);
        lua_rawset(lua, -3);
        lua_rawgeti(lua, -2, CountOf(kind));
        lua_pushinteger(lua, lua_tointeger(lua, -1) + 1);
        lua_rawseti(lua, -4, CountOf(kind));
        lua_pop(lua, 1);
    }
    lua_pop(lua, 2);
}

bool HoldsOpen(lua_State* lua, const char* path) {
    struct stat wanted {};
    if (stat(path, &wanted) != 0) return false;
    const int top = lua_gettop(lua);
    PushLedger(lua);
    lua_rawgeti(lua, -1, SetOf(Held::File));
    bool held = false;
    lua_pushnil(lua);
    while (!held && lua_next(lua, -2)) {
        lua_pop(lua, 1);
        // The set holds the library's files only, whose block starts with the stream; a closed one has none.
        FILE* stream = *static_cast<FILE**>(lua_touserdata(lua, -1));
        struct stat open {};
        held =
            stream && fstat(fileno(stream), &open) == 0 && open.st_dev == wanted.st_dev && open.st_ino == wanted.st_ino;
    }
    lua_settop(lua, top);
    return held;
}

}  // namespace rivod::script
