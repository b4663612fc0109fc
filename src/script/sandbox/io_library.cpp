#include "script/sandbox/libraries.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/disk_quota.h"
#include "script/sandbox/held_descriptors.h"

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

using Use = base::FileRule::Use;
using base::DiskChange;
using base::DiskQuota;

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

}  // namespace

void LockDownIo(lua_State* lua, Sandbox& sandbox) {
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
}

}  // namespace rivod::script::libraries
