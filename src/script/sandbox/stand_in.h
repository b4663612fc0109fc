#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/files.h"
#include "script/lua_views.h"
#include "script/sandbox/c_stack.h"
#include "script/sandbox/sandbox.h"

/// How a stand-in of the sandbox takes the place of a library function, shared by the files of each library.
namespace rivod::script::libraries {

// A function here that stands in for a library function calls it from its own frame, as if the script had called it:
// the library's errors then name the function and the caller's place as they would without us between, a traceback
// keeps every frame, and no function of the library's is ever on a stack. The closure holds the library function's
// upvalues first, where it reads them, then that function and the machine's sandbox.
constexpr int kMostKeptUpvalues = 3;
constexpr int kKeptFunction = kMostKeptUpvalues + 1;
constexpr int kOwnSandbox = kMostKeptUpvalues + 2;

inline Sandbox& Own(lua_State* lua) {
    return *static_cast<Sandbox*>(lua_touserdata(lua, lua_upvalueindex(kOwnSandbox)));
}

/// Calls the library function that this one stands in for with the arguments on the stack. Its results are the top
/// of the stack; gives their count.
inline int CallKept(lua_State* lua) {
    return reinterpret_cast<lua_CFunction>(lua_touserdata(lua, lua_upvalueindex(kKeptFunction)))(lua);
}

/// Pushes the library function that a stand-in calls as a closure of its own, with the same upvalues and environment,
/// for a call that must be protected: of the stand-in at `index`, or with 0 of the one that runs.
void PushKept(lua_State* lua, int index);

/// The same as CallKept, with the results left as the whole stack.
int CallKeptAlone(lua_State* lua);

/// Puts in place of the file name at `index` the path that the machine's rule gives it for that use. When the rule
/// refuses, pushes the reason and gives false. A name is a string, or a number as Lua would turn it into one; any
/// other kind of value is an error, as it is for the library.
bool Settle(lua_State* lua, int index, base::FileRule::Use use);

/// Gives nil and the reason on top, as the library does for a file that can't be had.
int Fail(lua_State* lua);

/// Raises the reason on top, with the caller's place.
int Raise(lua_State* lua);

/// Every function here may call back into scripts (a reader, a library function that meets a metamethod), so each
/// checks the C stack first.
template <lua_CFunction kFunction>
int Checked(lua_State* lua) {
    CheckCStack(lua);
    return kFunction(lua);
}

/// A function of the machine's own, with no library function behind it.
template <lua_CFunction kFunction>
void PushOwn(lua_State* lua, Sandbox& sandbox) {
    for (int i = 0; i < kKeptFunction; ++i) lua_pushnil(lua);
    lua_pushlightuserdata(lua, &sandbox);
    lua_pushcclosure(lua, Checked<kFunction>, kOwnSandbox);
}

/// Puts `kFunction` in place of the table's field `name`, a C function of the library's, which only it can call.
template <lua_CFunction kFunction>
void StandIn(lua_State* lua, Sandbox& sandbox, int table, const char* name) {
    lua_getfield(lua, table, name);
    const int kept = lua_gettop(lua);
    const lua_CFunction function = lua_tocfunction(lua, kept);
    if (!function) throw std::logic_error(std::string("the library's ") + name + " is not a C function");
    int upvalues = 0;
    while (lua_getupvalue(lua, kept, upvalues + 1)) {
        if (++upvalues > kMostKeptUpvalues)
            throw std::logic_error(std::string("the library's ") + name + " has more upvalues than a stand-in keeps");
    }
    for (int i = upvalues; i < kMostKeptUpvalues; ++i) lua_pushnil(lua);
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(function));
    lua_pushlightuserdata(lua, &sandbox);
    lua_pushcclosure(lua, Checked<kFunction>, kOwnSandbox);
    // The environment that it reads, too.
    lua_getfenv(lua, kept);
    lua_setfenv(lua, -2);
    lua_setfield(lua, table, name);
    lua_settop(lua, kept - 1);
}

/// Restores the stack's height.
class StackKept {
public:
    explicit StackKept(lua_State* lua) : m_lua(lua), m_top(lua_gettop(lua)) {}
    ~StackKept() { lua_settop(m_lua, m_top); }
    StackKept(const StackKept&) = delete;
    StackKept& operator=(const StackKept&) = delete;

private:
    lua_State* m_lua;
    int m_top;
};

/// Sets the table's fields `names` to nil.
void Drop(lua_State* lua, int table, std::initializer_list<const char*> names);

/// Leaves in the table on top only the named fields.
void KeepOnly(lua_State* lua, std::initializer_list<const char*> names);

/// Makes the table on top the library's, under its global name and as a loaded module, and pops it. The table that
/// was the library's, and what it held, is then gone.
void Publish(lua_State* lua, const char* library);

/// Leaves the library only the named fields of its own.
void Narrow(lua_State* lua, const char* library, std::initializer_list<const char*> names);

}  // namespace rivod::script::libraries
