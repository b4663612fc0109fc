#pragma once

struct lua_State;

namespace rivod::script {

/// Puts into the table at `index` (the table library's) a `sort` of our own, with the library's results and errors.
/// Without an order function the library's quicksort runs inside one native call, where no hook fires, and an order
/// made against its choice of pivots takes it quadratic: minutes for a hundred thousand numbers. Ours sorts plain
/// numbers and strings in O(n log n), and sorts anything else by the library's own quicksort, which checks the time
/// limit as it goes.
void ReplaceSort(lua_State* lua, int index);

}  // namespace rivod::script
