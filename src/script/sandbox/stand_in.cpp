#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {

using Use = base::FileRule::Use;

// An `index` other than 0 must count from the bottom, since each push would shift a negative one.
void PushKept(lua_State* lua, int index) {
    for (int i = 1; i <= kKeptFunction; ++i) {
        if (index == 0) {
            lua_pushvalue(lua, lua_upvalueindex(i));
        } else {
            lua_getupvalue(lua, index, i);
        }
    }
    // The loop ends on the function's pointer; popping it leaves just the upvalues for the closure
    // to take.
    const auto function = reinterpret_cast<lua_CFunction>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    lua_pushcclosure(lua, function, kMostKeptUpvalues);
    index == 0 ? lua_pushvalue(lua, LUA_ENVIRONINDEX) : lua_getfenv(lua, index);
    lua_setfenv(lua, -2);
}

int CallKeptAlone(lua_State* lua) {
    const int results = CallKept(lua);
    const int below = lua_gettop(lua) - results;
    if (below > 0) {
        luaL_checkstack(lua, 1, "too many results");
        // With 5 values and 2 results, 4 and 5 are copied to 1 and 2. Going upwards, no result is
        // overwritten before it is copied, even where the ranges overlap.
        for (int i = 1; i <= results; ++i) {
            lua_pushvalue(lua, below + i);
            lua_replace(lua, i);
        }
        lua_settop(lua, results);
    }
    return results;
}

bool Settle(lua_State* lua, int index, Use use) {
    const int kind = lua_type(lua, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) luaL_typerror(lua, index, "string");
    const std::filesystem::path name(ToView(lua, index));
    const base::FileRule& rule = Own(lua).fileRule;
    if (const std::optional<std::filesystem::path> path = rule.Resolve(name, use)) {
        PushView(lua, path->native());
        lua_replace(lua, index);
        return true;
    }
    PushView(lua, rule.Refusal(name, use));
    return false;
}

int Fail(lua_State* lua) {
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

int Raise(lua_State* lua) {
    luaL_where(lua, 1);
    lua_insert(lua, -2);
    lua_concat(lua, 2);
    return lua_error(lua);
}

void Drop(lua_State* lua, int table, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        lua_pushnil(lua);
        lua_setfield(lua, table, name);
    }
}

void KeepOnly(lua_State* lua, std::initializer_list<const char*> names) {
    const int table = lua_gettop(lua);
    lua_newtable(lua);
    for (const char* name : names) {
        // A name the table lacks reads as nil, and setting nil adds no field.
        lua_getfield(lua, table, name);
        lua_setfield(lua, -2, name);
    }
    lua_replace(lua, table);
}

void Publish(lua_State* lua, const char* library) {
    lua_pushvalue(lua, -1);
    lua_setglobal(lua, library);
    // Needs the global `package` and its `loaded` still in place, or the field access raises an
    // error.
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    lua_pushvalue(lua, -3);
    lua_setfield(lua, -2, library);
    lua_pop(lua, 3);
}

void Narrow(lua_State* lua, const char* library, std::initializer_list<const char*> names) {
    lua_getglobal(lua, library);
    KeepOnly(lua, names);
    Publish(lua, library);
}

}  // namespace rivod::script::libraries
