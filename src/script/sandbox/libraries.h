#pragma once

struct lua_State;

namespace rivod::script {
struct Sandbox;
}

/// The stand-ins of each library, which LockDown and LockDownNativeLibraries put in place. Each leaves the stack as it
/// was.
namespace rivod::script::libraries {

/// io: no command, temporary file or terminal; names through the file rule; writes within the disk quota.
void LockDownIo(lua_State* lua, Sandbox& sandbox);

/// os: no command, exit, environment or temporary name; removes and renames through the file rule; the locale is
/// only read.
void LockDownOs(lua_State* lua, Sandbox& sandbox);

/// table: a sort and an insert whose work no order or position can make unbounded.
void LockDownTable(lua_State* lua, Sandbox& sandbox);

/// load and loadstring, for text only.
void LockDownLoad(lua_State* lua, Sandbox& sandbox);

/// debug: its traceback, and a getinfo that hands out no function.
void LockDownDebug(lua_State* lua, Sandbox& sandbox);

/// package: no native library; searchpath through the file rule; of the built-in modules only the harmless ones.
void LockDownPackage(lua_State* lua, Sandbox& sandbox);

/// The socket library's module table on top: its waits held to the machine's limit and the call's deadline, its
/// sockets counted and kept to their own descriptors.
void LockDownSockets(lua_State* lua, Sandbox& sandbox);

/// The lpeg module, when the table of loaded modules at `loaded` holds it: patterns whose trees its counts could not
/// hold are refused.
void HoldPatternSizes(lua_State* lua, Sandbox& sandbox, int loaded);

}  // namespace rivod::script::libraries
