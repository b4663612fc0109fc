#include "script/sandbox/sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "script/lua_views.h"
#include "script/sandbox/c_stack.h"
#include "script/sandbox/held_descriptors.h"
#include "script/sandbox/json_encoders.h"
#include "script/sandbox/limits.h"
#include "script/sandbox/patterns.h"
#include "script/sandbox/sort.h"

namespace rivod::script {
namespace {

using Use = base::FileRule::Use;
using base::DiskChange;
using base::DiskQuota;

// A function here that stands in for a library function calls it from its own frame, as if the script had called it:
// the library's errors then name the function and the caller's place as they would without us between, a traceback
// keeps every frame, and no function of the library's is ever on a stack. The closure holds the library function's
// upvalues first, where it reads them, then that function and the machine's sandbox.
constexpr int kMostKeptUpvalues = 3;
constexpr int kKeptFunction = kMostKeptUpvalues + 1;
constexpr int kOwnSandbox = kMostKeptUpvalues + 2;

Sandbox& Own(lua_State* lua) {
    return *static_cast<Sandbox*>(lua_touserdata(lua, lua_upvalueindex(kOwnSandbox)));
}

/// Calls the library function that this one stands in for with the arguments on the stack. Its results are the top
/// of the stack; gives their count.
int CallKept(lua_State* lua) {
    return reinterpret_cast<lua_CFunction>(lua_touserdata(lua, lua_upvalueindex(kKeptFunction)))(lua);
}

/// Pushes the library function that a stand-in calls as a closure of its own, with the same upvalues and environment,
/// for a call that must be protected: of the stand-in at `index`, or with 0 of the one that runs.
void PushKept(lua_State* lua, int index) {
    for (int i = 1; i <= kKeptFunction; ++i) {
        if (index == 0) {
            lua_pushvalue(lua, lua_upvalueindex(i));
        } else {
            lua_getupvalue(lua, index, i);
        }
    }
    const auto function = reinterpret_cast<lua_CFunction>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    lua_pushcclosure(lua, function, kMostKeptUpvalues);
    index == 0 ? lua_pushvalue(lua, LUA_ENVIRONINDEX) : lua_getfenv(lua, index);
    lua_setfenv(lua, -2);
}

/// The same, with the results left as the whole stack.
int CallKeptAlone(lua_State* lua) {
    const int results = CallKept(lua);
    const int below = lua_gettop(lua) - results;
    if (below > 0) {
        luaL_checkstack(lua, 1, "too many results");
        for (int i = 1; i <= results; ++i) {
            lua_pushvalue(lua, below + i);
            lua_replace(lua, i);
        }
        lua_settop(lua, results);
    }
    return results;
}

/// Puts in place of the file name at `index` the path that the machine's rule gives it for that use. When the rule
/// refuses, pushes the reason and gives false. A name is a string, or a number as Lua would turn it into one; any
/// other kind of value is an error, as it is for the library.
bool Settle(lua_State* lua, int index, Use use) {
    const int kind = lua_type(lua, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) luaL_typerror(lua, index, "string");
    const std::filesystem::path name(ToView(lua, index));
    const base::FileRule& rule = Own(lua).fileRule;
    if (const std::optional<std::filesystem::path> path = rule.Resolve(name, use)) {
        PushView(lua, path->native());
        lua_replace(lua, index);
        return true;
    }
    PushView(lua, rule.Refusal(name, use));
    return false;
}

/// Gives nil and the reason on top, as the library does for a file that can't be had.
int Fail(lua_State* lua) {
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

/// Raises the reason on top, with the caller's place.
int Raise(lua_State* lua) {
    luaL_where(lua, 1);
    lua_insert(lua, -2);
    lua_concat(lua, 2);
    return lua_error(lua);
}

/// Whether the C library opens a file in this mode for reading only.
bool ReadsOnly(const char* mode) {
    return mode[0] == 'r' && !std::strchr(mode, '+');
}

/// Gives nil, the reason and its number, as the library does for a file that can't be written on a full disk.
int FailFull(lua_State* lua, const char* name = nullptr) {
    lua_pushnil(lua);
    if (name) {
        lua_pushfstring(lua, "%s: %s", name, DiskQuota::kFull);
    } else {
        lua_pushstring(lua, DiskQuota::kFull);
    }
    lua_pushinteger(lua, ENOSPC);
    return 3;
}

/// A file that a name opened for writing may be new: it takes a block before it holds a byte.
std::int64_t CreationCost(lua_State* lua, int index) {
    return DiskQuota::FootprintAt(lua_tostring(lua, index)) == 0 ? DiskQuota::kBlock : 0;
}

/// io.open(name [, mode])
int Open(lua_State* lua) {
    lua_settop(lua, 2);
    const int kind = lua_type(lua, 2);
    if (kind != LUA_TNIL && kind != LUA_TSTRING && kind != LUA_TNUMBER) luaL_typerror(lua, 2, "string");
    const char* mode = kind == LUA_TNIL ? "r" : lua_tostring(lua, 2);
    const bool reads = ReadsOnly(mode);
    if (!Settle(lua, 1, reads ? Use::Read : Use::Write) || !RoomToOpen(lua, Held::File)) return Fail(lua);
    // Opening may create the file or empty it.
    const DiskChange change(reads ? nullptr : Own(lua).diskQuota.get(), {lua_tostring(lua, 1)},
                            reads ? 0 : CreationCost(lua, 1));
    if (!change.Allowed()) return FailFull(lua, lua_tostring(lua, 1));
    const int results = CallKeptAlone(lua);
    CountOpen(lua, 1, Held::File);
    return results;
}

/// The C library's stream of the file of the io library at `index`; null for any other value and for a closed file.
FILE* StreamOf(lua_State* lua, int index) {
    void* block = lua_touserdata(lua, index);
    if (!block || !lua_getmetatable(lua, index)) return nullptr;
    luaL_getmetatable(lua, LUA_FILEHANDLE);
    const bool file = lua_rawequal(lua, -1, -2);
    lua_pop(lua, 2);
    // The library keeps the stream first in the file's block.
    return file ? *static_cast<FILE**>(block) : nullptr;
}

/// The longest text of a number that a write gives ("%.14g").
constexpr std::uint64_t kLongestNumber = 32;

/// Calls the library's write, whose function has the registry reference `kept`, with the file at 1 and the values
/// after it, when the file's growth fits the machine's quota; else gives nil and the reason of a full disk, having
/// written nothing. The growth is the file's, measured by the system before and after: each write goes to the file
/// at once, so that what one handle buffers never hides from another's measure or from the count.
int MeasuredWrite(lua_State* lua, FILE* stream, int first) {
    const std::shared_ptr<DiskQuota>& quota = Own(lua).diskQuota;
    if (!quota) stream = nullptr;
    const int flags = stream ? fcntl(fileno(stream), F_GETFL) : -1;
    struct stat before {};
    const bool measured = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && std::fflush(stream) == 0 &&
                          fstat(fileno(stream), &before) == 0 && S_ISREG(before.st_mode);
    if (!measured) return CallKept(lua);
    std::uint64_t bytes = 0;
    for (int i = first; i <= lua_gettop(lua); ++i) {
        if (lua_type(lua, i) == LUA_TSTRING) bytes += lua_objlen(lua, i);
        if (lua_type(lua, i) == LUA_TNUMBER) bytes += kLongestNumber;
    }
    const auto size = static_cast<std::uint64_t>(before.st_size);
    const off_t position = ftello(stream);
    // A write in append mode goes to the end wherever the file stands; another may start past the end.
    const std::uint64_t end = (flags & O_APPEND) || position < 0
                                  ? size + bytes
                                  : std::max(size, static_cast<std::uint64_t>(position) + bytes);
    const auto worst = static_cast<std::int64_t>(DiskQuota::Footprint(end) - DiskQuota::Footprint(size));
    if (!quota->Grow(worst)) return FailFull(lua);
    // The library writes the values in turn and may fail at a later one, or raise: what it wrote is counted either
    // way, once it has returned or its error unwinds this frame.
    struct Counted {
        ~Counted() {
            struct stat after {};
            std::fflush(stream);
            const auto now = static_cast<std::uint64_t>(fstat(fileno(stream), &after) == 0 ? after.st_size : size);
            quota.Adjust(static_cast<std::int64_t>(DiskQuota::Footprint(now) - DiskQuota::Footprint(size)) - worst);
        }
        FILE* stream;
        DiskQuota& quota;
        std::uint64_t size;
        std::int64_t worst;
    } const counted{stream, *quota, size, worst};
    return CallKept(lua);
}

/// A file's write(...).
int FileWrite(lua_State* lua) {
    return MeasuredWrite(lua, StreamOf(lua, 1), 2);
}

/// io.write(...), which writes to the default output: the file that the library's io.output gives.
int DefaultWrite(lua_State* lua) {
    FILE* stream = nullptr;
    if (const int output = Own(lua).keptOutput; output != LUA_NOREF && Own(lua).diskQuota) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, output);
        lua_call(lua, 0, 1);
        stream = StreamOf(lua, -1);
        lua_pop(lua, 1);
    }
    return MeasuredWrite(lua, stream, 1);
}

/// io.lines([name, ...])
int Lines(lua_State* lua) {
    const bool opens = !lua_isnoneornil(lua, 1);
    if (opens && (!Settle(lua, 1, Use::Read) || !RoomToOpen(lua, Held::File))) return Raise(lua);
    const int results = CallKeptAlone(lua);
    // The file that the lines come from stays open, as the iterator's first upvalue, until they end.
    if (opens && lua_getupvalue(lua, 1, 1)) CountOpen(lua, -1, Held::File);
    lua_settop(lua, results);
    return results;
}

/// io.input([name or file]) and io.output([name or file]), which open a name for reading or for writing.
template <Use use>
int Default(lua_State* lua) {
    const bool opens = !lua_isnoneornil(lua, 1) && !lua_isuserdata(lua, 1);
    if (opens && (!Settle(lua, 1, use) || !RoomToOpen(lua, Held::File))) return Raise(lua);
    // An output file is made, or emptied, as it opens.
    const bool writes = opens && use == Use::Write;
    const DiskChange change(writes ? Own(lua).diskQuota.get() : nullptr, {writes ? lua_tostring(lua, 1) : ""},
                            writes ? CreationCost(lua, 1) : 0);
    if (!change.Allowed()) {
        lua_pushfstring(lua, "%s: %s", lua_tostring(lua, 1), DiskQuota::kFull);
        return Raise(lua);
    }
    const int results = CallKeptAlone(lua);
    // It gives the file that it has opened.
    if (opens) CountOpen(lua, 1, Held::File);
    return results;
}

/// A file that is removed or replaced while a script holds it open keeps its room until it is closed: it stays
/// counted (until the folder is next measured) rather than being given back.
void KeepWhatStaysHeld(lua_State* lua, DiskChange& change, int index) {
    if (!Own(lua).diskQuota || !HoldsOpen(lua, lua_tostring(lua, index))) return;
    // A file that a script has let go of is closed by a collection.
    lua_gc(lua, LUA_GCCOLLECT, 0);
    if (HoldsOpen(lua, lua_tostring(lua, index))) {
        change.AddBeside(static_cast<std::int64_t>(DiskQuota::FootprintAt(lua_tostring(lua, index))));
    }
}

/// os.remove(name)
int Remove(lua_State* lua) {
    lua_settop(lua, 1);
    if (!Settle(lua, 1, Use::Write)) return Fail(lua);
    DiskChange change(Own(lua).diskQuota.get(), {lua_tostring(lua, 1)});
    KeepWhatStaysHeld(lua, change, 1);
    return CallKept(lua);
}

/// os.rename(from, to). Both lie in the data folder, so a move makes nothing new; what it replaces is gone.
int Rename(lua_State* lua) {
    lua_settop(lua, 2);
    if (!Settle(lua, 1, Use::Write) || !Settle(lua, 2, Use::Write)) return Fail(lua);
    DiskChange change(Own(lua).diskQuota.get(), {lua_tostring(lua, 1), lua_tostring(lua, 2)});
    KeepWhatStaysHeld(lua, change, 2);
    return CallKept(lua);
}

/// package.searchpath(name, path [, separator [, replacement]]): the first of the path's names that a script could
/// read, as the library gives it, or nil and the names tried. A name that the file rule refuses is one that is not
/// there, so that the answer tells nothing of the files outside. The names are built in the machine, under its limits.
int SearchPath(lua_State* lua) {
    luaL_checkstring(lua, 1);
    const char* templates = luaL_checkstring(lua, 2);
    const char* separator = luaL_optstring(lua, 3, ".");
    const char* replacement = luaL_optstring(lua, 4, "/");
    lua_settop(lua, 2);
    if (*separator)
        luaL_gsub(lua, lua_tostring(lua, 1), separator, replacement);
    else
        lua_pushvalue(lua, 1);
    const int name = lua_gettop(lua);
    const base::FileRule& rule = Own(lua).fileRule;
    luaL_Buffer tried;
    luaL_buffinit(lua, &tried);
    for (const char* start = templates; *start;) {
        const char* end = std::strchr(start, ';');
        if (!end) end = start + std::strlen(start);
        if (end != start) {
            Limits::CheckTime(lua);
            lua_pushlstring(lua, start, end - start);
            luaL_gsub(lua, lua_tostring(lua, -1), "?", lua_tostring(lua, name));
            lua_remove(lua, -2);
            const std::optional<std::filesystem::path> path = rule.Resolve(ToView(lua, -1), Use::Read);
            if (FILE* file = path ? std::fopen(path->c_str(), "r") : nullptr) {
                std::fclose(file);
                return 1;
            }
            lua_pushfstring(lua, "\n\tno file '%s'", lua_tostring(lua, -1));
            lua_remove(lua, -2);
            luaL_addvalue(&tried);
        }
        start = *end ? end + 1 : end;
    }
    luaL_pushresult(&tried);
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

/// os.setlocale(): the locale belongs to the whole process, whose numbers and texts it would change, so scripts may
/// only ask for it. A change is answered as for a locale that isn't there.
int SetLocale(lua_State* lua) {
    if (!lua_isnoneornil(lua, 1)) {
        lua_pushnil(lua);
        return 1;
    }
    return CallKept(lua);
}

/// load(chunk [, name [, mode [, environment]]]) and loadstring, for text only: the compiler trusts compiled chunks,
/// so bytes made to break it would run as native code. A reader's pieces are gathered here, so that the reader never
/// runs inside the library's own function.
int Load(lua_State* lua) {
    lua_settop(lua, 4);
    const char* name = nullptr;
    if (lua_type(lua, 1) == LUA_TSTRING) {
        name = luaL_optstring(lua, 2, lua_tostring(lua, 1));
        lua_pushvalue(lua, 1);
    } else {
        luaL_checktype(lua, 1, LUA_TFUNCTION);
        name = luaL_optstring(lua, 2, "=(load)");
        luaL_Buffer text;
        luaL_buffinit(lua, &text);
        for (;;) {
            lua_pushvalue(lua, 1);
            lua_call(lua, 0, 1);
            if (lua_isnil(lua, -1)) {
                lua_pop(lua, 1);
                break;
            }
            if (!lua_isstring(lua, -1)) luaL_error(lua, "reader function must return a string");
            if (lua_objlen(lua, -1) == 0) {
                lua_pop(lua, 1);
                break;
            }
            luaL_addvalue(&text);
        }
        luaL_pushresult(&text);
    }
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, -1, &size);
    if (luaL_loadbufferx(lua, text, size, name, "t") != 0) return Fail(lua);
    if (!lua_isnil(lua, 4)) {
        luaL_checktype(lua, 4, LUA_TTABLE);
        lua_pushvalue(lua, 4);
        lua_setfenv(lua, -2);
    }
    return 1;
}

/// Moves the value that lua_getinfo left on `thread` into the table on top of `lua`.
void TakeFromStack(lua_State* lua, lua_State* thread, const char* field) {
    if (lua == thread) {
        lua_pushvalue(lua, -2);
        lua_remove(lua, -3);
    } else {
        lua_xmove(thread, lua, 1);
    }
    lua_setfield(lua, -2, field);
}

void SetField(lua_State* lua, const char* field, const char* text) {
    lua_pushstring(lua, text);
    lua_setfield(lua, -2, field);
}

void SetField(lua_State* lua, const char* field, int number) {
    lua_pushinteger(lua, number);
    lua_setfield(lua, -2, field);
}

/// debug.getinfo([thread,] level or function [, what]), as the library's, but the table never holds the function
/// ("f" is passed over): the functions on a stack are how a script would reach what the sandbox took away.
int GetInfo(lua_State* lua) {
    int argument = 1;
    lua_State* thread = lua;
    if (lua_type(lua, 1) == LUA_TTHREAD) {
        thread = lua_tothread(lua, 1);
        argument = 2;
    }
    std::string what;
    for (const char* option = luaL_optstring(lua, argument + 1, "flnSu"); *option; ++option) {
        if (!std::strchr("SlnuLf", *option)) luaL_argerror(lua, argument + 1, "invalid option");
        if (*option != 'f' && what.find(*option) == what.npos) what += *option;
    }
    lua_Debug record{};
    if (lua_isnumber(lua, argument)) {
        if (!lua_getstack(thread, static_cast<int>(lua_tointeger(lua, argument)), &record)) {
            lua_pushnil(lua);
            return 1;
        }
    } else if (lua_isfunction(lua, argument)) {
        what.insert(what.begin(), '>');
        lua_pushvalue(lua, argument);
        lua_xmove(lua, thread, 1);
    } else {
        return luaL_argerror(lua, argument, "function or level expected");
    }
    if (!lua_getinfo(thread, what.c_str(), &record)) return luaL_argerror(lua, argument + 1, "invalid option");

    lua_createtable(lua, 0, 8);
    if (what.find('S') != what.npos) {
        SetField(lua, "source", record.source);
        SetField(lua, "short_src", record.short_src);
        SetField(lua, "linedefined", record.linedefined);
        SetField(lua, "lastlinedefined", record.lastlinedefined);
        SetField(lua, "what", record.what);
    }
    if (what.find('l') != what.npos) SetField(lua, "currentline", record.currentline);
    if (what.find('u') != what.npos) SetField(lua, "nups", record.nups);
    if (what.find('n') != what.npos) {
        if (record.name) SetField(lua, "name", record.name);
        SetField(lua, "namewhat", record.namewhat);
    }
    if (what.find('L') != what.npos) TakeFromStack(lua, thread, "activelines");
    return 1;
}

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

/// Stands in for the files' write and for io.write, which writes to the default output, while the library's
/// io.output is still in the table at `io`.
void MeasureWrites(lua_State* lua, Sandbox& sandbox, int io) {
    luaL_getmetatable(lua, LUA_FILEHANDLE);
    const int methods = lua_gettop(lua);
    lua_getfield(lua, methods, "__index");
    if (lua_istable(lua, -1)) lua_replace(lua, methods);
    lua_settop(lua, methods);
    StandIn<FileWrite>(lua, sandbox, methods, "write");
    lua_getfield(lua, io, "output");
    sandbox.keptOutput = luaL_ref(lua, LUA_REGISTRYINDEX);
    StandIn<DefaultWrite>(lua, sandbox, io, "write");
    lua_settop(lua, methods - 1);
}

void Drop(lua_State* lua, int table, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        lua_pushnil(lua);
        lua_setfield(lua, table, name);
    }
}

/// Leaves in the table on top only the named fields.
void KeepOnly(lua_State* lua, std::initializer_list<const char*> names) {
    const int table = lua_gettop(lua);
    lua_newtable(lua);
    for (const char* name : names) {
        lua_getfield(lua, table, name);
        lua_setfield(lua, -2, name);
    }
    lua_replace(lua, table);
}

/// Makes the table on top the library's, under its global name and as a loaded module, and pops it. The table that
/// was the library's, and what it held, is then gone.
void Publish(lua_State* lua, const char* library) {
    lua_pushvalue(lua, -1);
    lua_setglobal(lua, library);
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    lua_pushvalue(lua, -3);
    lua_setfield(lua, -2, library);
    lua_pop(lua, 3);
}

/// Leaves the library only the named fields of its own.
void Narrow(lua_State* lua, const char* library, std::initializer_list<const char*> names) {
    lua_getglobal(lua, library);
    KeepOnly(lua, names);
    Publish(lua, library);
}

/// The longest that one call of the socket library may wait.
double WaitLimit(lua_State* lua) {
    return Own(lua).socketWaitSeconds;
}

/// Puts `limit` in place of a longer wait at `index`, and of an endless one (nil or negative) where there is such a
/// thing. Gives whether it did.
bool HoldWait(lua_State* lua, int index, bool endless, double limit) {
    const bool number = lua_isnumber(lua, index);
    const double wait = number ? lua_tonumber(lua, index) : 0;
    // Not a number is the longest wait of all: the library turns it into a negative count of seconds, which sleep
    // retries without end and a socket's wait reads as no timeout.
    if (number ? !(wait <= limit) || (endless && wait < 0) : endless && lua_isnil(lua, index)) {
        lua_pushnumber(lua, limit);
        lua_replace(lua, index);
        return true;
    }
    return false;
}

/// Less of the call's time than this is none: the library's waits count whole milliseconds.
constexpr double kNoTimeLeft = 0.002;

/// What is left of the call's time for a wait that begins now, after the time limit's error when nothing is.
double TimeLeft(lua_State* lua) {
    const double left = Limits::SecondsLeft(lua);
    if (left < kNoTimeLeft) Limits::RaiseTimeLimit(lua);
    return left;
}

/// Whether the result at `index` says that a wait of the library timed out.
bool TimedOut(lua_State* lua, int index) {
    return lua_gettop(lua) >= index && lua_type(lua, index) == LUA_TSTRING && ToView(lua, index) == "timeout";
}

/// socket.sleep(seconds). A sleep that the call's deadline cut short ends with the time limit's error, so that the
/// script can't go on in the moment before the watchdog sees the overrun.
int HeldSleep(lua_State* lua) {
    const double left = TimeLeft(lua);
    const bool cut = HoldWait(lua, 1, false, std::min(WaitLimit(lua), left)) && left < WaitLimit(lua);
    const int results = CallKept(lua);
    if (cut) Limits::RaiseTimeLimit(lua);
    return results;
}

/// Where a socket's total timeout, as the script set it, is kept: a table weak in its keys, the sockets.
char totalTimeouts;

void PushTotalTimeouts(lua_State* lua) {
    lua_pushlightuserdata(lua, &totalTimeouts);
    lua_rawget(lua, LUA_REGISTRYINDEX);
    if (lua_istable(lua, -1)) return;
    lua_pop(lua, 1);
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "k");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_pushlightuserdata(lua, &totalTimeouts);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

/// A socket's settimeout(seconds [, mode]). The timeout lasts past the call, so it is held to the wait limit only.
int HeldTimeout(lua_State* lua) {
    lua_settop(lua, std::max(lua_gettop(lua), 3));
    HoldWait(lua, 2, true, WaitLimit(lua));
    const char* mode = lua_tostring(lua, 3);
    if (mode && (*mode == 't' || *mode == 'r') && lua_isuserdata(lua, 1) && lua_isnumber(lua, 2)) {
        PushTotalTimeouts(lua);
        lua_pushvalue(lua, 1);
        lua_pushvalue(lua, 2);
        lua_rawset(lua, -3);
        lua_pop(lua, 1);
    }
    return CallKept(lua);
}

/// Sets the total timeout of the socket at index 1 through the library's own settimeout, past the stand-in.
void SetTotalTimeout(lua_State* lua, double seconds) {
    const int top = lua_gettop(lua);
    lua_getfield(lua, 1, "settimeout");
    if (lua_tocfunction(lua, -1) == Checked<HeldTimeout>) PushKept(lua, lua_gettop(lua));
    lua_pushvalue(lua, 1);
    lua_pushnumber(lua, seconds);
    lua_pushliteral(lua, "t");
    lua_call(lua, 3, 0);
    lua_settop(lua, top);
}

/// A socket's wait: accept, connect, receive and send. The whole operation, not only each of its waits, is held to
/// what is left of the call's time, since a peer that sends a byte now and then would keep a wait for each going;
/// the script's own total timeout comes back afterwards. One that timed out at the deadline ends with the time limit's
/// error.
int CallClipped(lua_State* lua) {
    const double left = TimeLeft(lua);
    if (!(left < WaitLimit(lua)) || !lua_isuserdata(lua, 1)) return CallKept(lua);
    PushTotalTimeouts(lua);
    lua_pushvalue(lua, 1);
    lua_rawget(lua, -2);
    const double own = lua_isnumber(lua, -1) ? lua_tonumber(lua, -1) : -1;
    lua_pop(lua, 2);
    const bool toDeadline = !(own >= 0 && own < left);
    SetTotalTimeout(lua, toDeadline ? left : own);
    const int count = lua_gettop(lua);
    // In a protected call, so that the script's own timeout comes back whatever the operation raises.
    PushKept(lua, 0);
    for (int i = 1; i <= count; ++i) lua_pushvalue(lua, i);
    const auto start = std::chrono::steady_clock::now();
    const int status = lua_pcall(lua, count, LUA_MULTRET, 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetTotalTimeout(lua, own);
    if (status != 0) return lua_error(lua);
    // Its results: nil, "timeout" and what else the operation gives. A wait of the socket's own shorter timeout ends
    // sooner.
    if (toDeadline && TimedOut(lua, count + 2) && took >= left - kNoTimeLeft) Limits::RaiseTimeLimit(lua);
    return lua_gettop(lua) - count;
}

/// socket.select(receivers, senders [, seconds])
int HeldSelect(lua_State* lua) {
    lua_settop(lua, 3);
    const double left = TimeLeft(lua);
    const bool cut = HoldWait(lua, 3, true, std::min(WaitLimit(lua), left)) && left < WaitLimit(lua);
    const int results = CallKept(lua);
    // It gives the sockets that are ready and, when none is, "timeout".
    if (cut && TimedOut(lua, 3)) Limits::RaiseTimeLimit(lua);
    return results;
}

/// socket.tcp(), the others that make a socket, and a server's accept: their sockets' waits start at the limit rather
/// than without end.
template <lua_CFunction kCall>
int HeldSocket(lua_State* lua) {
    if (!RoomToOpen(lua, Held::Socket)) return Fail(lua);
    const int results = kCall(lua);
    const int first = lua_gettop(lua) - results + 1;
    if (!lua_isuserdata(lua, first)) return results;
    CountOpen(lua, first, Held::Socket);
    lua_getfield(lua, first, "settimeout");
    lua_pushvalue(lua, first);
    lua_pushnumber(lua, WaitLimit(lua));
    lua_call(lua, 2, 0);
    return results;
}

/// lpeg reads a number as a pattern of that many characters (of "not" so many, when negative), and counts its tree's
/// nodes, two for each character, in an int: past 2^30 the count wraps and the tree is written past its end. A
/// number that large could only ask for more memory than a machine has, so it is refused as the library refuses
/// other bad patterns. What it takes from a table (a grammar's rules) is looked at in the same way.
constexpr double kMostPatternCharacters = 1 << 30;

void CheckPatternNumber(lua_State* lua, int index) {
    if (lua_type(lua, index) == LUA_TNUMBER && !(std::fabs(lua_tonumber(lua, index)) < kMostPatternCharacters))
        luaL_argerror(lua, index, "pattern too large");
}

void CheckPatternArgument(lua_State* lua, int index) {
    CheckPatternNumber(lua, index);
    if (!lua_istable(lua, index)) return;
    // A grammar's rules are read raw, by the library's own traversal.
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        if (lua_type(lua, -1) == LUA_TNUMBER && !(std::fabs(lua_tonumber(lua, -1)) < kMostPatternCharacters))
            luaL_argerror(lua, index, "pattern too large");
        lua_pop(lua, 1);
    }
}

/// An lpeg function whose arguments at the positions of `kPatterns` (bit 0 for the first) are patterns.
template <unsigned kPatterns>
int HeldPattern(lua_State* lua) {
    for (int i = 1; i <= 2; ++i)
        if (kPatterns & (1U << (i - 1))) CheckPatternArgument(lua, i);
    return CallKept(lua);
}

/// A pattern's `^ n`, which copies the pattern's tree |n| + 1 times into one whose size, in nodes, lpeg counts in an
/// int. The tree has at most as many nodes as the pattern has bytes.
int HeldPatternPower(lua_State* lua) {
    CheckPatternArgument(lua, 1);
    if (lua_type(lua, 1) == LUA_TUSERDATA && lua_type(lua, 2) == LUA_TNUMBER) {
        const double count = std::fabs(lua_tonumber(lua, 2));
        const double nodes = static_cast<double>(lua_objlen(lua, 1)) + 3;
        if (!((count + 1) * nodes < 2 * kMostPatternCharacters)) luaL_argerror(lua, 2, "pattern too large");
    }
    return CallKept(lua);
}

/// Stands in for the functions of the lpeg module, and its patterns' operators, that take patterns.
void HoldPatternSizes(lua_State* lua, Sandbox& sandbox, int loaded) {
    lua_getfield(lua, loaded, "lpeg");
    const int lpeg = lua_gettop(lua);
    if (!lua_istable(lua, lpeg)) return lua_pop(lua, 1);
    const auto standIn = [&](int table, const char* name, auto function) {
        lua_getfield(lua, table, name);
        const bool present = lua_isfunction(lua, -1);
        lua_pop(lua, 1);
        if (present) function(lua, sandbox, table, name);
    };
    for (const char* name : {"P", "B", "C", "Cs", "Ct", "Cmt", "Cf", "Cg", "match", "ptree", "pcode"})
        standIn(lpeg, name, StandIn<HeldPattern<1>>);
    luaL_getmetatable(lua, "lpeg-pattern");
    const int metatable = lua_gettop(lua);
    if (lua_istable(lua, metatable)) {
        for (const char* name : {"__len", "__unm", "__div"}) standIn(metatable, name, StandIn<HeldPattern<1>>);
        for (const char* name : {"__add", "__sub", "__mul"}) standIn(metatable, name, StandIn<HeldPattern<3>>);
        standIn(metatable, "__pow", StandIn<HeldPatternPower>);
        // The patterns' methods, when they are a table of their own rather than the module.
        lua_getfield(lua, metatable, "__index");
        if (lua_istable(lua, -1) && !lua_rawequal(lua, -1, lpeg))
            standIn(lua_gettop(lua), "match", StandIn<HeldPattern<1>>);
    }
    lua_settop(lua, lpeg - 1);
}

/// table.insert(t, position, value). The library reads the position as a 32-bit integer (truncated, and one past
/// that range, or not a number, as -2^31), then moves each entry from #t + 1 down to it, one at a time inside the one
/// call. Down to 1 those are the table's own entries. Each move below 1 makes a key of the table's hash part, and a
/// hash part that is full is rebuilt with the whole table first: a position two billion below would take two billion
/// moves, and one a thousand below a table of 65,536 keys seconds, where no limit reaches. So a position of 2^31 or
/// more, or one below 0 whose distance to 0 times the table's entries (and one) passes this, is refused; every other
/// position is the library's own, which is called in this frame, with its own errors.
constexpr double kMostMovesBelow = 1 << 22;

/// Whether the table at `index` has more than `most` entries.
bool HasMoreEntries(lua_State* lua, int index, double most) {
    double entries = 0;
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        lua_pop(lua, 1);
        if (++entries > most) {
            lua_pop(lua, 1);
            return true;
        }
    }
    return false;
}

int HeldInsert(lua_State* lua) {
    if (lua_gettop(lua) == 3 && lua_istable(lua, 1) && lua_isnumber(lua, 2)) {
        const double position = std::trunc(lua_tonumber(lua, 2));
        if (!(position < 2147483648.0) ||
            (position < 0 && (-position > kMostMovesBelow || HasMoreEntries(lua, 1, kMostMovesBelow / -position - 1))))
            return luaL_argerror(lua, 2, "position out of bounds");
    }
    return CallKept(lua);
}

/// newproxy([false]): a proxy with a metatable would take a finalizer, which the collector runs with hooks off (so
/// no limit stops it) and at any allocation of the host's (where an error in it would end the process).
int Proxy(lua_State* lua) {
    if (lua_toboolean(lua, 1)) return luaL_argerror(lua, 1, "scripts make proxies without a metatable");
    return CallKept(lua);
}

/// Hides the metatables of the libraries' own values (files, sockets, patterns), for the same reason: their
/// finalizers must stay the libraries'.
void HideMetatables(lua_State* lua) {
    lua_pushnil(lua);
    while (lua_next(lua, LUA_REGISTRYINDEX)) {
        if (lua_type(lua, -2) == LUA_TSTRING && lua_istable(lua, -1)) {
            lua_getfield(lua, -1, "__gc");
            lua_getfield(lua, -2, "__metatable");
            if (!lua_isnil(lua, -2) && lua_isnil(lua, -1)) {
                lua_pushboolean(lua, false);
                lua_setfield(lua, -4, "__metatable");
            }
            lua_pop(lua, 2);
        }
        lua_pop(lua, 1);
    }
}

}  // namespace

void LockDownNativeLibraries(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    HoldJsonEncoders(lua);
    HoldPatternSizes(lua, sandbox, lua_gettop(lua));
    lua_getfield(lua, -1, "socket.core");
    if (!lua_istable(lua, -1)) return HideMetatables(lua);
    const int core = lua_gettop(lua);
    for (const char* name : {"tcp", "tcp4", "tcp6", "udp", "udp4", "udp6"})
        StandIn<HeldSocket<CallKept>>(lua, sandbox, core, name);
    StandIn<HeldSleep>(lua, sandbox, core, "sleep");
    StandIn<HeldSelect>(lua, sandbox, core, "select");
    // It connects with no limit on the wait; a socket's own connect has one.
    Drop(lua, core, {"connect"});
    for (const char* kind : {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}", "udp{unconnected}"}) {
        luaL_getmetatable(lua, kind);
        if (lua_istable(lua, -1)) lua_getfield(lua, -1, "__index");
        if (lua_istable(lua, -1)) {
            // A socket given another descriptor would read and write any file that the process has open.
            Drop(lua, lua_gettop(lua), {"setfd"});
            const int methods = lua_gettop(lua);
            StandIn<HeldTimeout>(lua, sandbox, methods, "settimeout");
            const auto has = [&](const char* name) {
                lua_getfield(lua, methods, name);
                const bool present = lua_isfunction(lua, -1);
                lua_pop(lua, 1);
                return present;
            };
            if (has("accept")) StandIn<HeldSocket<CallClipped>>(lua, sandbox, methods, "accept");
            for (const char* name : {"connect", "receive", "receivefrom", "send", "sendto"})
                if (has(name)) StandIn<CallClipped>(lua, sandbox, methods, name);
        }
        lua_settop(lua, core);
    }
    HideMetatables(lua);
}

void WithdrawProfiler(lua_State* lua) {
    const StackKept kept(lua);
    lua_getglobal(lua, "package");
    for (const char* table : {"preload", "loaded"}) {
        lua_getfield(lua, -1, table);
        Drop(lua, lua_gettop(lua), {"jit.profile"});
        lua_pop(lua, 1);
    }
}

void LockDown(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);

    lua_getglobal(lua, "io");
    const int io = lua_gettop(lua);
    // Reading the terminal would hold the whole client until someone typed.
    lua_getfield(lua, io, "input");
    lua_pushliteral(lua, "/dev/null");
    lua_pcall(lua, 1, 0, 0);
    lua_settop(lua, io);
    Drop(lua, io, {"popen", "tmpfile", "stdin"});
    StandIn<Open>(lua, sandbox, io, "open");
    StandIn<Lines>(lua, sandbox, io, "lines");
    StandIn<Default<Use::Read>>(lua, sandbox, io, "input");
    MeasureWrites(lua, sandbox, io);
    StandIn<Default<Use::Write>>(lua, sandbox, io, "output");

    lua_getglobal(lua, "os");
    const int os = lua_gettop(lua);
    Drop(lua, os, {"execute", "exit", "tmpname", "getenv"});
    StandIn<Remove>(lua, sandbox, os, "remove");
    StandIn<Rename>(lua, sandbox, os, "rename");
    StandIn<SetLocale>(lua, sandbox, os, "setlocale");

    // The library's pattern matcher runs inside one native call, where no time limit reaches it.
    lua_getglobal(lua, "string");
    ReplacePatternFunctions(lua, -1);
    lua_pop(lua, 1);
    // So does its quicksort, which an order made against its pivots takes quadratic; and its insert, which moves the
    // entries one by one down to whatever position it is given.
    lua_getglobal(lua, "table");
    ReplaceSort(lua, -1);
    StandIn<HeldInsert>(lua, sandbox, lua_gettop(lua), "insert");
    lua_pop(lua, 1);

    PushOwn<Load>(lua, sandbox);
    lua_pushvalue(lua, -1);
    lua_setglobal(lua, "load");
    lua_setglobal(lua, "loadstring");

    // The rest of the debug library reads and writes locals, upvalues, hooks and the registry.
    lua_getglobal(lua, "debug");
    KeepOnly(lua, {"traceback"});
    PushOwn<GetInfo>(lua, sandbox);
    lua_setfield(lua, -2, "getinfo");
    Publish(lua, "debug");

    // Attaching to the compiler's events hands out the functions it compiles; the compiler itself stays as the host
    // set it.
    Narrow(lua, "jit", {"version", "version_num", "os", "arch", "status", "off", "flush"});

    lua_getglobal(lua, "package");
    const int package = lua_gettop(lua);
    Drop(lua, package, {"loadlib"});
    lua_getfield(lua, package, "searchpath");
    const bool searches = lua_isfunction(lua, -1);
    lua_pop(lua, 1);
    if (searches) {
        PushOwn<SearchPath>(lua, sandbox);
        lua_setfield(lua, package, "searchpath");
    }
    lua_pushliteral(lua, "");
    lua_setfield(lua, package, "cpath");
    // Of the modules built into the library, the foreign-function interface calls any native function and reads and
    // writes any address; the compiler's inspector and string buffers hand out functions' insides and raw pointers.
    lua_getfield(lua, package, "preload");
    KeepOnly(lua, {"jit.profile", "table.new", "table.clear"});
    lua_setfield(lua, package, "preload");
    lua_getfield(lua, package, "loaded");
    Drop(lua, lua_gettop(lua), {"ffi", "jit.util", "string.buffer"});

    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    StandIn<Proxy>(lua, sandbox, lua_gettop(lua), "newproxy");
    HideMetatables(lua);
}

}  // namespace rivod::script
