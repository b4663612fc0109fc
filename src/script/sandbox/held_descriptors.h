#pragma once

struct lua_State;

namespace rivod::script {

/// What scripts can keep open in the process: each takes a descriptor for as long as it lives.
enum class Held { File, Socket };

/// At most this many of each kind may be open at once in one machine. Together they stay far below the descriptors
/// that a process is given by default, so that the host can still open its connections, files and pipes.
inline constexpr int kMostFiles = 128;
inline constexpr int kMostSockets = 64;

/// Whether a script of the machine may open one more of `kind`. The count is of those still open: it is taken again
/// once it reaches the limit, and again after a full collection, which closes what scripts have let go of, before it
/// says no. When it says no, it pushes the reason and gives false.
bool RoomToOpen(lua_State* lua, Held kind);

/// Counts the value at `index`, when it is a file or a socket that has just been made: a file until it is closed or
/// collected, a socket until it is collected.
void CountOpen(lua_State* lua, int index, Held kind);

/// Whether a file that scripts of the machine hold open is the file of the system at `path`.
bool HoldsOpen(lua_State* lua, const char* path);

}  // namespace rivod::script
