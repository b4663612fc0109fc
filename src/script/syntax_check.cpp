#include "script/syntax_check.h"

#include <lua.hpp>
#include <memory>
#include <string>

#include "base/error.h"

namespace rivod::script {

void CheckSyntax(std::string_view place, std::string_view text) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), &lua_close);
    if (!lua) throw base::Error("{0}: there is no memory to compile it", place);
    const std::string chunkName = "=" + std::string(place);
    // The client loads text only, so a compiled chunk is refused here as it would be at launch.
    if (text.starts_with(LUA_SIGNATURE[0]))
        throw base::Error("{0}: a compiled chunk, and the client loads only text", place);
    if (luaL_loadbufferx(lua.get(), text.data(), text.size(), chunkName.c_str(), "t") != 0) {
        std::size_t length = 0;
        const char* message = lua_tolstring(lua.get(), -1, &length);
        throw base::Error("{0}", message ? std::string_view(message, length) : std::string_view("it does not compile"));
    }
}

}  // namespace rivod::script
