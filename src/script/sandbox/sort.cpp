#include "script/sandbox/sort.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "script/sandbox/c_stack.h"
#include "script/sandbox/limits.h"

namespace rivod::script {
namespace {

/// Comparisons between two looks at the time limit.
constexpr std::uint32_t kCheckEvery = 1 << 14;

/// A string of the table, and the position it came from. The table holds the string while the sort runs, and nothing
/// here allocates, so no collection can move or free it.
struct Text {
    const char* data;
    std::uint32_t length;
    std::uint32_t from;
};

/// The library's order of strings: bytes as unsigned, then the shorter first.
bool TextLess(const Text& a, const Text& b) {
    const int order = std::memcmp(a.data, b.data, std::min(a.length, b.length));
    return order != 0 ? order < 0 : a.length < b.length;
}

/// Counts the comparisons of a sort and looks at the time limit now and then.
struct Watch {
    void Tick(lua_State* lua) {
        if (++count % kCheckEvery == 0) Limits::CheckTime(lua);
    }
    std::uint32_t count = 0;
};

/// The order function that the library's sort is given for what ours does not sort itself: the script's own order
/// function, when that is native (no hook fires inside it), or else the `<` of the values, metamethods and errors
/// included. The library's sort then makes the same comparisons as without one.
int WatchedLess(lua_State* lua) {
    CheckCStack(lua);
    static_cast<Watch*>(lua_touserdata(lua, lua_upvalueindex(1)))->Tick(lua);
    if (lua_isnil(lua, lua_upvalueindex(2))) {
        lua_pushboolean(lua, lua_lessthan(lua, 1, 2));
        return 1;
    }
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    lua_call(lua, 2, 1);
    return 1;
}

/// Sorts the numbers 1..n of the table at 1, when every one is a number that no other equal number can be told from
/// (not a NaN, which has no order, and not a negative zero, which 0 equals); equal values in any order are then the
/// library's result. Gives false, with the table unchanged, otherwise.
bool SortNumbers(lua_State* lua, int n) {
    auto* numbers = static_cast<double*>(lua_newuserdata(lua, static_cast<std::size_t>(n) * sizeof(double)));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(lua, 1, i);
        const bool plain = lua_type(lua, -1) == LUA_TNUMBER;
        const double number = lua_tonumber(lua, -1);
        lua_pop(lua, 1);
        if (!plain || std::isnan(number) || (number == 0 && std::signbit(number))) return false;
        numbers[i - 1] = number;
    }
    Watch watch;
    std::sort(numbers, numbers + n, [&](double a, double b) {
        watch.Tick(lua);
        return a < b;
    });
    for (int i = 1; i <= n; ++i) {
        lua_pushnumber(lua, numbers[i - 1]);
        lua_rawseti(lua, 1, i);
    }
    return true;
}

/// The same for strings, which equal are one and the same value.
bool SortTexts(lua_State* lua, int n) {
    auto* texts = static_cast<Text*>(lua_newuserdata(lua, static_cast<std::size_t>(n) * sizeof(Text)));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(lua, 1, i);
        if (lua_type(lua, -1) != LUA_TSTRING) return false;
        std::size_t length = 0;
        texts[i - 1].data = lua_tolstring(lua, -1, &length);
        texts[i - 1].length = static_cast<std::uint32_t>(length);
        texts[i - 1].from = static_cast<std::uint32_t>(i);
        lua_pop(lua, 1);
    }
    Watch watch;
    std::sort(texts, texts + n, [&](const Text& a, const Text& b) {
        watch.Tick(lua);
        return TextLess(a, b);
    });
    // Moves the table's own values along the cycles of the order; a position done is marked with 0.
    for (int i = 1; i <= n; ++i) {
        if (texts[i - 1].from == 0) continue;
        lua_rawgeti(lua, 1, i);
        int to = i;
        for (;;) {
            const int from = static_cast<int>(std::exchange(texts[to - 1].from, 0));
            if (from == i) break;
            lua_rawgeti(lua, 1, from);
            lua_rawseti(lua, 1, to);
            to = from;
        }
        lua_rawseti(lua, 1, to);
    }
    return true;
}

/// Calls the library's sort with the table and the order function at 1 and 2. Its own error names the place of the
/// script that called it, as it would without us between.
void CallSort(lua_State* lua) {
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    if (lua_pcall(lua, 2, 0, 0) == 0) return;
    std::size_t length = 0;
    const char* message = lua_tolstring(lua, -1, &length);
    constexpr std::string_view kInvalid = "invalid order function for sorting";
    if (lua_type(lua, -1) == LUA_TSTRING && std::string_view(message, length) == kInvalid) {
        luaL_where(lua, 1);
        lua_insert(lua, -2);
        lua_concat(lua, 2);
    }
    lua_error(lua);
}

/// table.sort(t [, less]); the library's sort is the upvalue.
int Sort(lua_State* lua) {
    CheckCStack(lua);
    luaL_checktype(lua, 1, LUA_TTABLE);
    const int n = static_cast<int>(lua_objlen(lua, 1));
    lua_settop(lua, 2);
    const bool ordered = !lua_isnil(lua, 2);
    if (ordered) luaL_checktype(lua, 2, LUA_TFUNCTION);
    // A script's order function runs script code, where the hook stops a sort that takes too long.
    if (ordered && !lua_iscfunction(lua, 2)) {
        CallSort(lua);
        return 0;
    }
    if (!ordered && n > 1) {
        // The scratch is the machine's, under its memory limit; a sort that can't have it sorts in place below.
        const std::size_t scratch = static_cast<std::size_t>(n) * sizeof(Text);
        if (Limits::Room(lua) > 2 * scratch) {
            lua_rawgeti(lua, 1, 1);
            const int kind = lua_type(lua, -1);
            lua_pop(lua, 1);
            if ((kind == LUA_TNUMBER && SortNumbers(lua, n)) || (kind == LUA_TSTRING && SortTexts(lua, n))) return 0;
            lua_settop(lua, 2);
        }
    }
    // The machine's own, since the order function lives on until the collector takes it.
    new (lua_newuserdata(lua, sizeof(Watch))) Watch;
    lua_pushvalue(lua, 2);
    lua_pushcclosure(lua, WatchedLess, 2);
    lua_replace(lua, 2);
    CallSort(lua);
    return 0;
}

}  // namespace

void ReplaceSort(lua_State* lua, int index) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    lua_getfield(lua, index, "sort");
    lua_pushcclosure(lua, Sort, 1);
    lua_setfield(lua, index, "sort");
}

}  // namespace rivod::script
