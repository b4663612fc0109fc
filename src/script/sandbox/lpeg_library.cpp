#include "script/sandbox/libraries.h"

#include <cmath>

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

/// lpeg reads a number as a pattern of that many characters (of "not" so many, when negative), and counts its tree's
/// nodes, two for each character, in an int: past 2^30 the count wraps and the tree is written past its end. A
/// number that large could only ask for more memory than a machine has, so it is refused as the library refuses
/// other bad patterns. What it takes from a table (a grammar's rules) is looked at in the same way.
constexpr double kMostPatternCharacters = 1 << 30;

void CheckPatternNumber(lua_State* lua, int index) {
    if (lua_type(lua, index) == LUA_TNUMBER && !(std::fabs(lua_tonumber(lua, index)) < kMostPatternCharacters))
        luaL_argerror(lua, index, "pattern too large");
}

void CheckPatternArgument(lua_State* lua, int index) {
    CheckPatternNumber(lua, index);
    if (!lua_istable(lua, index)) return;
    // A grammar's rules are read raw, by the library's own traversal.
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        if (lua_type(lua, -1) == LUA_TNUMBER && !(std::fabs(lua_tonumber(lua, -1)) < kMostPatternCharacters))
            luaL_argerror(lua, index, "pattern too large");
        lua_pop(lua, 1);
    }
}

/// An lpeg function whose arguments at the positions of `kPatterns` (bit 0 for the first) are patterns.
template <unsigned kPatterns>
int HeldPattern(lua_State* lua) {
    for (int i = 1; i <= 2; ++i)
        if (kPatterns & (1U << (i - 1))) CheckPatternArgument(lua, i);
    return CallKept(lua);
}

/// A pattern's `^ n`, which copies the pattern's tree |n| + 1 times into one whose size, in nodes, lpeg counts in an
/// int. The tree has at most as many nodes as the pattern has bytes.
int HeldPatternPower(lua_State* lua) {
    CheckPatternArgument(lua, 1);
    if (lua_type(lua, 1) == LUA_TUSERDATA && lua_type(lua, 2) == LUA_TNUMBER) {
        const double count = std::fabs(lua_tonumber(lua, 2));
        const double nodes = static_cast<double>(lua_objlen(lua, 1)) + 3;
        if (!((count + 1) * nodes < 2 * kMostPatternCharacters)) luaL_argerror(lua, 2, "pattern too large");
    }
    return CallKept(lua);
}

}  // namespace

/// Stands in for the functions of the lpeg module, and its patterns' operators, that take patterns.
void HoldPatternSizes(lua_State* lua, Sandbox& sandbox, int loaded) {
    lua_getfield(lua, loaded, "lpeg");
    const int lpeg = lua_gettop(lua);
    if (!lua_istable(lua, lpeg)) return lua_pop(lua, 1);
    const auto standIn = [&](int table, const char* name, auto function) {
        lua_getfield(lua, table, name);
        const bool present = lua_isfunction(lua, -1);
        lua_pop(lua, 1);
        if (present) function(lua, sandbox, table, name);
    };
    for (const char* name : {"P", "B", "C", "Cs", "Ct", "Cmt", "Cf", "Cg", "match", "ptree", "pcode"})
        standIn(lpeg, name, StandIn<HeldPattern<1>>);
    luaL_getmetatable(lua, "lpeg-pattern");
    const int metatable = lua_gettop(lua);
    if (lua_istable(lua, metatable)) {
        for (const char* name : {"__len", "__unm", "__div"}) standIn(metatable, name, StandIn<HeldPattern<1>>);
        for (const char* name : {"__add", "__sub", "__mul"}) standIn(metatable, name, StandIn<HeldPattern<3>>);
        standIn(metatable, "__pow", StandIn<HeldPatternPower>);
        // The patterns' methods, when they are a table of their own rather than the module.
        lua_getfield(lua, metatable, "__index");
        if (lua_istable(lua, -1) && !lua_rawequal(lua, -1, lpeg))
            standIn(lua_gettop(lua), "match", StandIn<HeldPattern<1>>);
    }
    lua_settop(lua, lpeg - 1);
}

}  // namespace rivod::script::libraries
