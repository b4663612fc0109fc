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
    if (luaL_loadbuffer(lua.get(), text.data(), text.size(), chunkName.c_str()) != 0) {
        std::size_t length = 0;
        const char* message = lua_tolstring(lua.get(), -1, &length);
        throw base::Error("{0}", message ? std::string_view(message, length) : std::string_view("it does not compile"));
    }
}

}  // namespace rivod::script
