#include "script/sandbox/libraries.h"

#include "script/sandbox/limits.h"
#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

/// What compiling a text of one byte may take at most, with its gathering: a table of constants in the text makes a
/// template of about eight bytes for each two of the text.
constexpr double kCompiledBytesPerByte = 16;

/// load(chunk [, name [, mode [, environment]]]) and loadstring, for text only: the compiler trusts compiled chunks,
/// so bytes made to break it would run as native code. A reader's pieces are gathered here, so that the reader never
/// runs inside the library's own function.
int Load(lua_State* lua) {
    lua_settop(lua, 4);
    const char* name = nullptr;
    if (lua_type(lua, 1) == LUA_TSTRING) {
        name = luaL_optstring(lua, 2, lua_tostring(lua, 1));
        lua_pushvalue(lua, 1);
    } else {
        luaL_checktype(lua, 1, LUA_TFUNCTION);
        name = luaL_optstring(lua, 2, "=(load)");
        luaL_Buffer text;
        luaL_buffinit(lua, &text);
        double gathered = 0;
        for (;;) {
            lua_pushvalue(lua, 1);
            lua_call(lua, 0, 1);
            if (lua_isnil(lua, -1)) {
                lua_pop(lua, 1);
                break;
            }
            if (!lua_isstring(lua, -1)) luaL_error(lua, "reader function must return a string");
            if (lua_objlen(lua, -1) == 0) {
                lua_pop(lua, 1);
                break;
            }
            // What the text will compile to is weighed as it is gathered, as a text given at once is.
            gathered += static_cast<double>(lua_objlen(lua, -1));
            Limits::Extend(lua, kCompiledBytesPerByte * gathered);
            luaL_addvalue(&text);
        }
        luaL_pushresult(&text);
    }
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, -1, &size);
    if (luaL_loadbufferx(lua, text, size, name, "t") != 0) return Fail(lua);
    if (!lua_isnil(lua, 4)) {
        luaL_checktype(lua, 4, LUA_TTABLE);
        lua_pushvalue(lua, 4);
        lua_setfenv(lua, -2);
    }
    return 1;
}

}  // namespace

void LockDownLoad(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    PushOwn<Load>(lua, sandbox);
    lua_pushvalue(lua, -1);
    lua_setglobal(lua, "load");
    lua_setglobal(lua, "loadstring");
}

}  // namespace rivod::script::libraries
