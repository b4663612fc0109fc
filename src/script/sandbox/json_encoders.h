#pragma once

struct lua_State;

namespace rivod::script {

/// Puts in front of the encoder of `cjson`, `cjson.safe`, the instances that their `new` makes and the modules that
/// `require` would load again, one of our own that first walks the value as the encoder will (in its order, by its
/// depth and sparse-array rules, with the instance's own settings) and refuses it, before the library's encoder
/// starts, when it is too large: more than a hundred million values, a text that the encoder's buffer could not hold,
/// or one larger than the machine's memory limit leaves room for. The walk looks at the time limit as it goes.
///
/// The library's encoder runs in one native call and builds its text outside the machine's memory: a table that holds
/// the same table twice at each of 60 levels would keep it busy for good, and a large text would pass the limit.
/// What the walk lets through, and every error, is the library's own. Leaves the stack as it was.
void HoldJsonEncoders(lua_State* lua);

}  // namespace rivod::script
