#pragma once

#include <cstdint>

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
/// The lowest address that the running thread's calls may reach. Until the thread's first look it lies above every
/// stack, so that the one comparison of each call also finds the thread new.
extern constinit thread_local std::uintptr_t t_cStackFloor [[gnu::tls_model("initial-exec")]];
/// The slow road of CStackLow: learns the thread's floor when it is not yet known, then compares.
bool CStackLowAt(std::uintptr_t here);
[[noreturn]] void RaiseCStackOverflow(lua_State* lua);
}  // namespace detail

// Every call from a script into the host passes here, so it is inline and reads the thread's floor directly.
inline bool CStackLow() {
    // The stack pointer itself: asking for the frame's address would make every caller keep a frame pointer.
    std::uintptr_t here;
#if defined(__x86_64__)
    asm("mov %%rsp, %0" : "=r"(here));
#elif defined(__aarch64__)
    asm("mov %0, sp" : "=r"(here));
#else
    here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
    if (here >= detail::t_cStackFloor) [[likely]]
        return false;
    return detail::CStackLowAt(here);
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
