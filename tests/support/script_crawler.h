#pragma once

#include <lua.hpp>

#include <functional>
#include <set>
#include <string>

namespace rivod::test {

/// Walks everything reachable from the value on top of a machine's stack, further than a script could go (upvalues,
/// environments, hidden metatables and the stacks of coroutines included), and shows each C function met to a
/// visitor with the path by which it was first reached. The visitor answers whether to go on.
class ScriptCrawler {
public:
    using Visitor = std::function<bool(const std::string& path, lua_CFunction function)>;

    ScriptCrawler(lua_State* lua, Visitor visitor) : m_lua(lua), m_visitor(std::move(visitor)) {}

    /// Pops the value on top and walks it.
    void Walk(const std::string& path) {
        lua_State* lua = m_lua;
        if (m_stopped || lua_isnil(lua, -1) || !lua_checkstack(lua, 8)) return lua_pop(lua, 1);
        const void* identity = lua_topointer(lua, -1);
        const int kind = lua_type(lua, -1);
        if (identity && !m_seen.insert(identity).second) return lua_pop(lua, 1);
        if (kind == LUA_TFUNCTION) {
            // The function is on top while the visitor looks at it.
            if (lua_iscfunction(lua, -1)) m_stopped = !m_visitor(path, lua_tocfunction(lua, -1));
            for (int i = 1; const char* name = lua_getupvalue(lua, -1, i); ++i) Walk(path + "^" + name);
            lua_getfenv(lua, -1);
            Walk(path + "@env");
        } else if (kind == LUA_TTABLE) {
            lua_pushnil(lua);
            while (lua_next(lua, -2)) {
                const std::string key = lua_type(lua, -2) == LUA_TSTRING ? lua_tostring(lua, -2) : "[]";
                Walk(path + "." + key);
                lua_pushvalue(lua, -1);
                Walk(path + "[key]");
            }
        } else if (kind == LUA_TTHREAD) {
            lua_State* thread = lua_tothread(lua, -1);
            lua_Debug record;
            for (int level = 0; lua_getstack(thread, level, &record); ++level) {
                lua_getinfo(thread, "f", &record);
                lua_xmove(thread, lua, 1);
                Walk(path + "#" + std::to_string(level));
            }
        }
        if (kind == LUA_TTABLE || kind == LUA_TUSERDATA) {
            if (lua_getmetatable(lua, -1)) Walk(path + "(meta)");
            if (kind == LUA_TUSERDATA) {
                lua_getfenv(lua, -1);
                Walk(path + "@env");
            }
        }
        lua_pop(lua, 1);
    }

    /// Walks the globals and the strings' metatable.
    void WalkScriptsView() {
        lua_pushvalue(m_lua, LUA_GLOBALSINDEX);
        Walk("_G");
        lua_pushliteral(m_lua, "");
        lua_getmetatable(m_lua, -1);
        lua_remove(m_lua, -2);
        Walk("(string)");
    }

private:
    lua_State* m_lua;
    Visitor m_visitor;
    std::set<const void*> m_seen;
    bool m_stopped = false;
};

}  // namespace rivod::test
