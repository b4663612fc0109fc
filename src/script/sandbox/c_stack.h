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

namespace detail {
/// The lowest address that the running thread's calls may reach, or null before the thread's first look.
extern constinit thread_local const char* t_cStackFloor [[gnu::tls_model("initial-exec")]];
const char* FindCStackFloor();
[[noreturn]] void RaiseCStackOverflow(lua_State* lua);
}  // namespace detail

// Every call from a script into the host passes here, so it is inline and reads the thread's floor directly.
inline bool CStackLow() {
    const char* floor = detail::t_cStackFloor;
    if (!floor) [[unlikely]]
        floor = detail::FindCStackFloor();
    // The stack pointer itself: asking for the frame's address would make every caller keep a frame pointer.
    const char* here;
#if defined(__x86_64__)
    asm("mov %%rsp, %0" : "=r"(here));
#elif defined(__aarch64__)
    asm("mov %0, sp" : "=r"(here));
#else
    here = static_cast<const char*>(__builtin_frame_address(0));
#endif
    return here < floor;
}

inline void CheckCStack(lua_State* lua) {
    if (CStackLow()) [[unlikely]]
        detail::RaiseCStackOverflow(lua);
}

/// Puts a check before each function of the standard libraries that calls back into scripts, and makes the
/// coroutines' resume the machine's own. Call it once the libraries are open, before any script runs.
void GuardLibraryCallbacks(lua_State* lua);

/// The same for every function of the native libraries that scripts may require, once they are loaded.
void GuardNativeLibraries(lua_State* lua);

}  // namespace rivod::script
