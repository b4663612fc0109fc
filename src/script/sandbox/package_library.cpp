#include "script/sandbox/libraries.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "script/sandbox/limits.h"

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

using Use = base::FileRule::Use;

/// package.searchpath(name, path [, separator [, replacement]]): the first of the path's names that a script could
/// read, as the library gives it, or nil and the names tried. A name that the file rule refuses is one that is not
/// there, so that the answer tells nothing of the files outside. The names are built in the machine, under its limits.
int SearchPath(lua_State* lua) {
    luaL_checkstring(lua, 1);
    const char* templates = luaL_checkstring(lua, 2);
    const char* separator = luaL_optstring(lua, 3, ".");
    const char* replacement = luaL_optstring(lua, 4, "/");
    lua_settop(lua, 2);
    if (*separator)
        luaL_gsub(lua, lua_tostring(lua, 1), separator, replacement);
    else
        lua_pushvalue(lua, 1);
    const int name = lua_gettop(lua);
    const base::FileRule& rule = Own(lua).fileRule;
    luaL_Buffer tried;
    luaL_buffinit(lua, &tried);
    for (const char* start = templates; *start;) {
        const char* end = std::strchr(start, ';');
        if (!end) end = start + std::strlen(start);
        if (end != start) {
            Limits::CheckTime(lua);
            lua_pushlstring(lua, start, end - start);
            luaL_gsub(lua, lua_tostring(lua, -1), "?", lua_tostring(lua, name));
            lua_remove(lua, -2);
            const std::optional<std::filesystem::path> path = rule.Resolve(ToView(lua, -1), Use::Read);
            if (FILE* file = path ? std::fopen(path->c_str(), "r") : nullptr) {
                std::fclose(file);
                return 1;
            }
            lua_pushfstring(lua, "\n\tno file '%s'", lua_tostring(lua, -1));
            lua_remove(lua, -2);
            luaL_addvalue(&tried);
        }
        start = *end ? end + 1 : end;
    }
    luaL_pushresult(&tried);
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

}  // namespace

void LockDownPackage(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "package");
    const int package = lua_gettop(lua);
    Drop(lua, package, {"loadlib"});
    lua_getfield(lua, package, "searchpath");
    const bool searches = lua_isfunction(lua, -1);
    lua_pop(lua, 1);
    if (searches) {
        PushOwn<SearchPath>(lua, sandbox);
        lua_setfield(lua, package, "searchpath");
    }
    lua_pushliteral(lua, "");
    lua_setfield(lua, package, "cpath");
    // Of the modules built into the library, the foreign-function interface calls any native function and reads and
    // writes any address; the compiler's inspector and string buffers hand out functions' insides and raw pointers.
    lua_getfield(lua, package, "preload");
    KeepOnly(lua, {"jit.profile", "table.new", "table.clear"});
    lua_setfield(lua, package, "preload");
    lua_getfield(lua, package, "loaded");
    Drop(lua, lua_gettop(lua), {"ffi", "jit.util", "string.buffer"});
}

}  // namespace rivod::script::libraries
