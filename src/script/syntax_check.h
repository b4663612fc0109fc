#pragma once

#include <string_view>

namespace rivod::script {

/// Compiles a script in a machine of its own and runs none of it. Throws Error with "place:line: message" for one that
/// would not load, such as "lua_base/Base/Util.lua:4: '=' expected near 'x'".
void CheckSyntax(std::string_view place, std::string_view text);

}  // namespace rivod::script
