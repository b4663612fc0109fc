#pragma once

#include <cstdint>

struct lua_State;

namespace rivod::script {

/// The steps that one call of the game's `find`, `match`, `gsub` or one round of a `gmatch` may take beyond its linear
/// work: about half a second, and far beyond any honest call.
inline constexpr std::int64_t kPatternSteps = 100'000'000;

/// And the steps that each byte of the subject that a call searches adds to it, so that a pattern that looks at each
/// byte a few times finishes over a subject of any length, while work that grows faster than the subject (backtracking
/// that is quadratic or worse) is still stopped. What gsub writes into its result costs no step either: the memory
/// limit bounds it.
inline constexpr std::int64_t kPatternStepsPerByte = 32;

/// Puts into the table at `index` (the string library's) `find`, `match`, `gmatch` and `gsub` of our own, which behave
/// as the library's but count the steps of their matcher: a call whose patterns take more than `steps` and
/// kPatternStepsPerByte for each byte that it searches raises "the pattern took too long". The library's matcher runs
/// inside one native call, where no hook fires and so no time limit could stop it.
void ReplacePatternFunctions(lua_State* lua, int index, std::int64_t steps = kPatternSteps);

}  // namespace rivod::script
