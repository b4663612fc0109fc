#pragma once

#include <memory>

#include "base/disk_quota.h"
#include "base/files.h"

struct lua_State;

namespace rivod::script {

/// What the stand-ins of one machine go by. The machine owns it, so it outlives every function that they make.
struct Sandbox {
    /// Which files scripts may read and write; by default none.
    base::FileRule fileRule;
    /// What scripts keep in the data folder is held to; none holds them to nothing.
    std::shared_ptr<base::DiskQuota> diskQuota;
    /// The longest that one call of the socket library waits, a socket's wait without end included.
    double socketWaitSeconds = 5;
    /// The registry's reference to the library's io.output, which io.write's stand-in asks for the default output;
    /// none (LUA_NOREF) until the io library is locked down.
    int keptOutput = -2;
};

/// Takes from the standard libraries of a new machine what would let a script run a command, native code or a
/// compiled chunk, end the process, read the environment or the process's settings, block on the terminal, or reach a
/// file that the machine's file rule refuses.
///
/// It holds by construction, not trick by trick: the library functions that it replaces lie only in the registry,
/// which scripts cannot reach; each is called under a protected call of its own, so that no script code (an error
/// handler, a load's reader) runs while it is on the stack; and the debug library that scripts see hands out no
/// function object, so that nothing on a stack can be picked up either.
void LockDown(lua_State* lua, Sandbox& sandbox);

/// Once the native libraries are loaded: holds every wait of the socket library to the machine's limit, keeps its
/// sockets to their own descriptors, and hides the metatables of the libraries' values, whose finalizers scripts could
/// otherwise replace.
void LockDownNativeLibraries(lua_State* lua, Sandbox& sandbox);

/// Once the profiler module holds the library's sampler: takes the sampler from scripts, whose callbacks it would run
/// with hooks off, where no time limit stops them.
void WithdrawProfiler(lua_State* lua);

}  // namespace rivod::script
