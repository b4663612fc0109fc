#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <string_view>

extern "C" {
int luaopen_cjson(lua_State* lua);
int luaopen_cjson_safe(lua_State* lua);
int luaopen_lpeg(lua_State* lua);
int luaopen_socket_core(lua_State* lua);
}

namespace rivod::test {

/// A machine of the libraries alone, as they come, with nothing of the client's in it: what the game's machine is
/// compared with. `cjson`, `cjson.safe`, `lpeg` and `socket.core` may be required.
class PlainMachine {
public:
    PlainMachine() : m_lua(luaL_newstate()) {
        luaL_openlibs(m_lua);
        lua_getglobal(m_lua, "package");
        lua_getfield(m_lua, -1, "preload");
        lua_pushcfunction(m_lua, luaopen_cjson);
        lua_setfield(m_lua, -2, "cjson");
        lua_pushcfunction(m_lua, luaopen_cjson_safe);
        lua_setfield(m_lua, -2, "cjson.safe");
        lua_pushcfunction(m_lua, luaopen_lpeg);
        lua_setfield(m_lua, -2, "lpeg");
        lua_pushcfunction(m_lua, luaopen_socket_core);
        lua_setfield(m_lua, -2, "socket.core");
        lua_settop(m_lua, 0);
    }
    ~PlainMachine() { lua_close(m_lua); }
    PlainMachine(const PlainMachine&) = delete;
    PlainMachine& operator=(const PlainMachine&) = delete;

    lua_State* Lua() const { return m_lua; }

    /// Runs a chunk; its error fails the test.
    void Run(std::string_view chunk, const char* name = "=plain") {
        if (luaL_loadbuffer(m_lua, chunk.data(), chunk.size(), name) != 0 || lua_pcall(m_lua, 0, 0, 0) != 0) {
            ADD_FAILURE() << lua_tostring(m_lua, -1);
        }
        lua_settop(m_lua, 0);
    }

    /// What the global function `function` gives for `argument`, as text.
    std::string Call(const char* function, std::string_view argument) {
        lua_settop(m_lua, 0);
        lua_getglobal(m_lua, function);
        lua_pushlstring(m_lua, argument.data(), argument.size());
        if (lua_pcall(m_lua, 1, 1, 0) != 0) return "harness failed";
        std::size_t length = 0;
        const char* text = lua_tolstring(m_lua, -1, &length);
        return text ? std::string(text, length) : "";
    }

private:
    lua_State* m_lua;
};

}  // namespace rivod::test
