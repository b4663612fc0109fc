#pragma once

struct lua_State;

/// Every C function of the libraries that scripts can call is reached through a weigher: before it begins, the
/// weigher estimates from its arguments what it may make (by a weight of its own for the functions whose work can
/// outgrow their input, by the sizes of its strings, tables and userdata for the rest), refuses it with "not enough
/// memory" when the machine's limit or the process's ceiling has no room for that, and otherwise calls it, in its own
/// frame, as a Limits::Library: its growth is not refused halfway, where it could leak a buffer of its own or lose
/// what it has read, while whatever it calls back meets the refusals of the script that it is. The functions of the
/// interpreter itself (its fast functions, such as string.sub, tostring or pcall) run like its instructions, and the
/// machine's own resume runs a script, so neither is weighed.
namespace rivod::script::libraries {

/// Puts a weigher in front of each C function of the standard libraries, the base library's, and the methods of the
/// library's files. Call it once the sandbox's stand-ins are in place.
void WeighLibraries(lua_State* lua);

/// The same for the native libraries that are loaded (lpeg, the socket library, cjson, bit) and the methods of their
/// values. Call it once their stand-ins are in place.
void WeighNativeLibraries(lua_State* lua);

/// The same for the C functions of the table at `index`, an instance that a library made, of the library `library`.
void WeighTable(lua_State* lua, int index, const char* library);

/// Pushes the function that the weigher at `index` stands in front of, or the value itself when it is no weigher.
void PushUnweighed(lua_State* lua, int index);

}  // namespace rivod::script::libraries
