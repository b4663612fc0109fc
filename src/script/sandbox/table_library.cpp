#include "script/sandbox/libraries.h"

#include <cmath>

#include "script/sandbox/sort.h"

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

/// table.insert(t, position, value). The library reads the position as a 32-bit integer (truncated, and one past
/// that range, or not a number, as -2^31), then moves each entry from #t + 1 down to it, one at a time inside the one
/// call. Down to 1 those are the table's own entries. Each move below 1 makes a key of the table's hash part, and a
/// hash part that is full is rebuilt with the whole table first: a position two billion below would take two billion
/// moves, and one a thousand below a table of 65,536 keys seconds, where no limit reaches. So a position of 2^31 or
/// more, or one below 0 whose distance to 0 times the table's entries (and one) passes this, is refused; every other
/// position is the library's own, which is called in this frame, with its own errors.
constexpr double kMostMovesBelow = 1 << 22;

/// Whether the table at `index` has more than `most` entries.
bool HasMoreEntries(lua_State* lua, int index, double most) {
    double entries = 0;
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        lua_pop(lua, 1);
        if (++entries > most) {
            lua_pop(lua, 1);
            return true;
        }
    }
    return false;
}

int HeldInsert(lua_State* lua) {
    if (lua_gettop(lua) == 3 && lua_istable(lua, 1) && lua_isnumber(lua, 2)) {
        const double position = std::trunc(lua_tonumber(lua, 2));
        if (!(position < 2147483648.0) ||
            (position < 0 && (-position > kMostMovesBelow || HasMoreEntries(lua, 1, kMostMovesBelow / -position - 1))))
            return luaL_argerror(lua, 2, "position out of bounds");
    }
    return CallKept(lua);
}

}  // namespace

void LockDownTable(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "table");
    ReplaceSort(lua, -1);
    StandIn<HeldInsert>(lua, sandbox, lua_gettop(lua), "insert");
    lua_pop(lua, 1);
}

}  // namespace rivod::script::libraries
