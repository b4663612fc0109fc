#pragma once

struct lua_State;

namespace rivod::script {

/// Puts into the table at `index` (the string library's) `find`, `match`, `gmatch` and `gsub` of our own, which behave
/// as the library's but count the steps of their matcher: a call whose patterns take more than a hundred million
/// steps (about half a second, and far beyond any honest call) raises "the pattern took too long". The library's
/// matcher runs inside one native call, where no hook fires and so no time limit could stop it.
void ReplacePatternFunctions(lua_State* lua, int index);

}  // namespace rivod::script
