#pragma once

#include <lua.hpp>
#include <string_view>

namespace rivod::script {

/// The string at `index`, or an empty view where the value is no string or number.
inline std::string_view ToView(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, index, &size);
    return {text, size};
}

inline void PushView(lua_State* lua, std::string_view text) {
    lua_pushlstring(lua, text.data(), text.size());
}

}  // namespace rivod::script
