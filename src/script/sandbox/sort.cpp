#include "script/sandbox/sort.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

/// Whether the value at `a` goes before the one at `b`: by the order function at 2, or else by `<`, metamethods and
/// errors included.
bool Less(lua_State* lua, Watch& watch, int a, int b) {
    watch.Tick(lua);
    if (lua_isnil(lua, 2)) return lua_lessthan(lua, a, b);
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, a - 1);
    lua_pushvalue(lua, b - 2);
    lua_call(lua, 2, 1);
    const bool less = lua_toboolean(lua, -1);
    lua_pop(lua, 1);
    return less;
}

void Set2(lua_State* lua, int i, int j) {
    lua_rawseti(lua, 1, i);
    lua_rawseti(lua, 1, j);
}

/// The library's quicksort of l..u of the table at 1, comparison for comparison and move for move: the same
/// pivots, the same answers to an order function that contradicts itself, the same errors. It runs in the frame
/// that the script called, so an order function or a `__lt` sees the stack that it would see in the library's.
void SortRange(lua_State* lua, Watch& watch, int l, int u) {
    while (l < u) {
        // Sorts a[l], a[(l + u) / 2] and a[u].
        lua_rawgeti(lua, 1, l);
        lua_rawgeti(lua, 1, u);
        if (Less(lua, watch, -1, -2)) {
            Set2(lua, l, u);
        } else {
            lua_pop(lua, 2);
        }
        if (u - l == 1) break;
        int i = static_cast<int>((static_cast<unsigned>(l) + static_cast<unsigned>(u)) / 2);
        lua_rawgeti(lua, 1, i);
        lua_rawgeti(lua, 1, l);
        if (Less(lua, watch, -2, -1)) {
            Set2(lua, i, l);
        } else {
            lua_pop(lua, 1);
            lua_rawgeti(lua, 1, u);
            if (Less(lua, watch, -1, -2)) {
                Set2(lua, i, u);
            } else {
                lua_pop(lua, 2);
            }
        }
        if (u - l == 2) break;
        // The pivot goes to u - 1; a[l] <= P == a[u - 1] <= a[u], so l + 1 .. u - 2 is left.
        lua_rawgeti(lua, 1, i);
        lua_pushvalue(lua, -1);
        lua_rawgeti(lua, 1, u - 1);
        Set2(lua, i, u - 1);
        i = l;
        int j = u - 1;
        for (;;) {
            while (lua_rawgeti(lua, 1, ++i), Less(lua, watch, -1, -2)) {
                if (i >= u) luaL_error(lua, "invalid order function for sorting");
                lua_pop(lua, 1);
            }
            while (lua_rawgeti(lua, 1, --j), Less(lua, watch, -3, -1)) {
                if (j <= l) luaL_error(lua, "invalid order function for sorting");
                lua_pop(lua, 1);
            }
            if (j < i) {
                lua_pop(lua, 3);
                break;
            }
            Set2(lua, i, j);
        }
        lua_rawgeti(lua, 1, u - 1);
        lua_rawgeti(lua, 1, i);
        Set2(lua, u - 1, i);
        // The smaller part is sorted by recursion, the larger by the loop.
        if (i - l < u - i) {
            j = l;
            i = i - 1;
            l = i + 2;
        } else {
            j = i + 1;
            i = u;
            u = j - 2;
        }
        SortRange(lua, watch, j, i);
    }
}

/// table.sort(t [, less])
int Sort(lua_State* lua) {
    CheckCStack(lua);
    luaL_checktype(lua, 1, LUA_TTABLE);
    const int n = static_cast<int>(lua_objlen(lua, 1));
    lua_settop(lua, 2);
    const bool ordered = !lua_isnil(lua, 2);
    if (ordered) luaL_checktype(lua, 2, LUA_TFUNCTION);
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
    // An order function or a metamethod in script code meets the time limit itself; plain values and native order
    // functions meet it here.
    Watch watch;
    SortRange(lua, watch, 1, n);
    return 0;
}

}  // namespace

void ReplaceSort(lua_State* lua, int index) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    lua_pushcfunction(lua, Sort);
    lua_setfield(lua, index, "sort");
}

}  // namespace rivod::script
