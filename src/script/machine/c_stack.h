#pragma once

struct lua_State;

namespace rivod::script {

/// Whether the running thread's C stack is down to its reserve: what is left is kept for the host's own work below
/// the deepest call of a script (an error, its traceback, a library's own recursion, a driver's compiler).
///
/// LuaJIT counts the slots of each coroutine's own stack but not the C stack, which every level of a recursion takes
/// when it passes through a C function that calls back into scripts (a coroutine's resume, a library function with a
/// callback, a metamethod that a C function meets, any function of the host). So each such function asks this first.
bool CStackLow();

/// Raises "C stack overflow" in the script that called when the C stack is low.
void CheckCStack(lua_State* lua);

/// Puts a check before each function of the standard libraries that calls back into scripts, and makes the
/// coroutines' resume the machine's own. Call it once the libraries are open, before any script runs.
void GuardLibraryCallbacks(lua_State* lua);

/// The same for every function of the native libraries that scripts may require, once they are loaded.
void GuardNativeLibraries(lua_State* lua);

}  // namespace rivod::script
