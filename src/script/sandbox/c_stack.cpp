#include "script/sandbox/c_stack.h"

#include <pthread.h>

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace rivod::script {
namespace {

/// What stays free below the deepest call that a script may make: a quarter of the stack, and at least this.
constexpr std::size_t kLeastReserve = 512 << 10;
/// A stack whose size the system can't tell is taken to be this large.
constexpr std::size_t kAssumedSize = 8 << 20;
/// The most that scripts may take of a stack without a limit of its own (a main thread under an unlimited stack
/// size), whose pages would otherwise grow the process until its memory ran out.
constexpr std::size_t kMostUsable = 48 << 20;

/// The lowest address that the running thread's calls may reach before the check refuses.
const char* FindFloor() {
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    void* lowest = nullptr;
    std::size_t size = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &lowest, &size);
        pthread_attr_destroy(&attributes);
    }
    const char* bottom = static_cast<const char*>(lowest);
    // Stacks grow down: the thread began near the lowest address plus the size.
    if (!bottom || size == 0 || here < bottom || here > bottom + size) {
        size = kAssumedSize;
        bottom = here - size / 2;
    }
    const std::size_t reserve = std::max({kLeastReserve, size / 4, size - std::min(size, kMostUsable)});
    return bottom + std::min(reserve, size);
}

// A library function in the guard's place is called straight from the guard, in the guard's own frame: the arguments,
// the name in its errors and the environment that it reads are the same. Its upvalues come first, the function last.
constexpr int kMostUpvalues = 3;

template <int kUpvalues>
int Guarded(lua_State* lua) {
    CheckCStack(lua);
    const auto function = reinterpret_cast<lua_CFunction>(lua_touserdata(lua, lua_upvalueindex(kUpvalues + 1)));
    return function(lua);
}

constexpr std::array<lua_CFunction, kMostUpvalues + 1> kGuards = {Guarded<0>, Guarded<1>, Guarded<2>, Guarded<3>};

void GuardAt(lua_State* lua, int index);

/// A function that makes functions which call back (a protected call, a thrower with a finalizer): what it gives is
/// guarded too.
template <int kUpvalues>
int GuardedMaker(lua_State* lua) {
    const int results = Guarded<kUpvalues>(lua);
    for (int i = lua_gettop(lua) - results + 1; i <= lua_gettop(lua); ++i) GuardAt(lua, i);
    return results;
}

constexpr std::array<lua_CFunction, kMostUpvalues + 1> kMakers = {GuardedMaker<0>, GuardedMaker<1>, GuardedMaker<2>,
                                                                  GuardedMaker<3>};

bool IsGuard(lua_CFunction function) {
    return std::find(kGuards.begin(), kGuards.end(), function) != kGuards.end() ||
           std::find(kMakers.begin(), kMakers.end(), function) != kMakers.end();
}

/// Replaces the C function at `index` with its guard. A value that is no C function, or is a guard already, stays.
void GuardAt(lua_State* lua, int index, const std::array<lua_CFunction, kMostUpvalues + 1>& guards) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    const lua_CFunction function = lua_tocfunction(lua, index);
    if (!function || IsGuard(function)) return;
    int upvalues = 0;
    while (upvalues <= kMostUpvalues && lua_getupvalue(lua, index, upvalues + 1)) ++upvalues;
    if (upvalues > kMostUpvalues) throw std::logic_error("a library function has more upvalues than a guard keeps");
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(function));
    lua_pushcclosure(lua, guards[upvalues], upvalues + 1);
    lua_getfenv(lua, index);
    lua_setfenv(lua, -2);
    lua_replace(lua, index);
}

void GuardAt(lua_State* lua, int index) {
    GuardAt(lua, index, kGuards);
}

/// Guards every C function held in the table at `index` (and in the tables that it holds, to `depth`), except a
/// finalizer: an error raised in one would surface at whatever allocation the collector ran in.
void GuardTable(lua_State* lua, int index, int depth) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    if (!lua_istable(lua, index)) return;
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        const bool finalizer = lua_type(lua, -2) == LUA_TSTRING && std::string_view(lua_tostring(lua, -2)) == "__gc";
        if (lua_iscfunction(lua, -1) && !finalizer) {
            GuardAt(lua, -1);
            lua_pushvalue(lua, -2);
            lua_insert(lua, -2);
            lua_rawset(lua, index);
            continue;
        }
        if (lua_istable(lua, -1) && depth > 0) GuardTable(lua, -1, depth - 1);
        lua_pop(lua, 1);
    }
}

void GuardField(lua_State* lua, const char* library, const char* name) {
    lua_getglobal(lua, library);
    if (lua_istable(lua, -1)) {
        lua_getfield(lua, -1, name);
        GuardAt(lua, -1);
        lua_setfield(lua, -2, name);
    }
    lua_pop(lua, 1);
}

/// Moves every value of the thread in the first upvalue onto this stack, and gives them.
int MoveAll(lua_State* lua) {
    auto* thread = static_cast<lua_State*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const int results = lua_gettop(thread);
    lua_xmove(thread, lua, results);
    return results;
}

/// Moves the results of a resume onto the caller's stack, which grows up to the library's own limit. Past it, the
/// results are dropped and "stack overflow" raised, as the library's resume does.
void MoveMany(lua_State* lua, lua_State* thread) {
    lua_pushlightuserdata(lua, thread);
    lua_pushcclosure(lua, MoveAll, 1);
    if (lua_pcall(lua, 0, LUA_MULTRET, 0) != 0) {
        lua_settop(thread, 0);
        lua_error(lua);
    }
}

/// Resumes `thread` with the `count` values on top, as the library's resume does. On success pushes true (when
/// `flag`) and the results, and gives their count; else pushes the error value and gives -1.
[[gnu::always_inline]] inline int Transfer(lua_State* lua, lua_State* thread, int count, bool flag) {
    const int status = lua_status(thread);
    const char* refusal = nullptr;
    // A thread that has yielded is the usual case; one that has not may be new, running, waiting on another, or dead.
    if (status != LUA_YIELD) {
        lua_Debug record;
        if (thread == lua || (status == 0 && lua_getstack(thread, 0, &record))) {
            refusal = "cannot resume running coroutine";
        } else if (status != 0 || lua_gettop(thread) == 0) {
            refusal = "cannot resume dead coroutine";
        }
    }
    if (!refusal && count > 0) {
        if (lua_checkstack(thread, count)) {
            lua_xmove(lua, thread, count);
        } else {
            refusal = "too many arguments to resume";
        }
    }
    if (refusal) {
        lua_pushstring(lua, refusal);
        return -1;
    }
    const int outcome = lua_resume(thread, count);
    if (outcome != 0 && outcome != LUA_YIELD) {
        lua_xmove(thread, lua, 1);
        return -1;
    }
    const int results = lua_gettop(thread);
    if (flag) lua_pushboolean(lua, true);
    // A C function has room for this many values without asking, and is granted some thousands more; past those
    // the stack grows as the library's resume grows it.
    if (results + 2 > LUA_MINSTACK && !lua_checkstack(lua, results)) {
        MoveMany(lua, thread);
    } else if (results > 0) {
        lua_xmove(thread, lua, results);
    }
    return results;
}

/// coroutine.resume(thread, ...)
int Resume(lua_State* lua) {
    lua_State* thread = lua_tothread(lua, 1);
    if (!thread) return luaL_argerror(lua, 1, "coroutine expected");
    CheckCStack(lua);
    const int results = Transfer(lua, thread, lua_gettop(lua) - 1, true);
    if (results >= 0) return results + 1;
    lua_pushboolean(lua, false);
    lua_insert(lua, -2);
    return 2;
}

/// What coroutine.wrap gives: resumes its thread, and raises its error with the caller's place before it.
int ResumeWrapped(lua_State* lua) {
    lua_State* thread = lua_tothread(lua, lua_upvalueindex(1));
    CheckCStack(lua);
    const int results = Transfer(lua, thread, lua_gettop(lua), false);
    if (results >= 0) return results;
    // A message is given the caller's place; any other value goes on as it is.
    if (lua_type(lua, -1) == LUA_TSTRING) {
        luaL_where(lua, 1);
        lua_insert(lua, -2);
        lua_concat(lua, 2);
    }
    return lua_error(lua);
}

/// coroutine.wrap(function)
int Wrap(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(lua);
    lua_pushvalue(lua, 1);
    lua_xmove(lua, thread, 1);
    lua_pushcclosure(lua, ResumeWrapped, 1);
    return 1;
}

}  // namespace

namespace detail {

constinit thread_local std::uintptr_t t_cStackFloor = UINTPTR_MAX;

bool CStackLowAt(std::uintptr_t here) {
    if (t_cStackFloor == UINTPTR_MAX) t_cStackFloor = reinterpret_cast<std::uintptr_t>(FindFloor());
    return here < t_cStackFloor;
}

void RaiseCStackOverflow(lua_State* lua) {
    luaL_error(lua, "C stack overflow");
    __builtin_unreachable();
}

}  // namespace detail

void GuardLibraryCallbacks(lua_State* lua) {
    // A coroutine runs on the C stack of whoever resumes it, each with a Lua stack of its own, so a recursion through
    // resumes meets no limit of the library's at all. The library's resume is part of its interpreter, where nothing
    // can stand before it, so these are the machine's own.
    lua_getglobal(lua, "coroutine");
    lua_pushcfunction(lua, Resume);
    lua_setfield(lua, -2, "resume");
    lua_pushcfunction(lua, Wrap);
    lua_setfield(lua, -2, "wrap");
    lua_pop(lua, 1);
    // The library's functions that call back into scripts: a callback, a __tostring, __lt or __index metamethod, a
    // loader, or a module's option.
    GuardField(lua, "_G", "print");
    GuardField(lua, "_G", "require");
    GuardField(lua, "_G", "module");
    GuardField(lua, "string", "format");
    GuardField(lua, "table", "sort");
    GuardField(lua, "os", "time");
    // The loader of package.preload reads its table through any metamethods that a script gave it.
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaders");
    GuardTable(lua, -1, 0);
    lua_pop(lua, 2);
}

void GuardNativeLibraries(lua_State* lua) {
    // Every function of these may call back: pattern captures and grammar tables whose __index runs a script, a
    // socket's getfd, options read from a script's table, protected calls. Their sockets and patterns carry their
    // methods in metatables.
    const struct {
        const char* name;
        std::initializer_list<const char*> metatables;
    } libraries[] = {
        {"lpeg", {"lpeg-pattern"}},
        {"socket.core", {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}", "udp{unconnected}"}},
    };
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    lua_getfield(lua, -1, "socket.core");
    if (lua_istable(lua, -1)) {
        for (const char* maker : {"protect", "newtry"}) {
            lua_getfield(lua, -1, maker);
            GuardAt(lua, -1, kMakers);
            lua_setfield(lua, -2, maker);
        }
    }
    lua_pop(lua, 1);
    for (const auto& library : libraries) {
        lua_getfield(lua, -1, library.name);
        GuardTable(lua, -1, 1);
        lua_pop(lua, 1);
        for (const char* name : library.metatables) {
            luaL_getmetatable(lua, name);
            GuardTable(lua, -1, 1);
            lua_pop(lua, 1);
        }
    }
    lua_pop(lua, 2);
}

}  // namespace rivod::script
