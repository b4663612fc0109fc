#include "script/sandbox/library_weights.h"

#include <sys/ioctl.h>
#include <sys/stat.h>

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

#include "script/sandbox/limits.h"

namespace rivod::script::libraries {
namespace {

/// What a call may grow the machine by and hold of the process beside it. `toRoom` for a call that reads what a peer
/// or a file gives, which no argument bounds: it begins only when what is there already fits, and may then use the
/// machine's whole room.
struct Weight {
    double machine = 0;
    double outside = 0;
    bool toRoom = false;
};

using Weigher = Weight (*)(lua_State*);

/// What any call may make beside what its arguments show: its results, an error's message.
constexpr double kLeast = 1024;
/// A table's entries, as the weight of a call that may grow it or build from it: the slot and, while it grows, the
/// slot of its next size.
constexpr double kEntryBytes = 24;
/// A number written as text.
constexpr double kNumberText = 32;

[[gnu::always_inline]] inline double Length(lua_State* lua, int index) {
    return static_cast<double>(lua_objlen(lua, index));
}

/// The bytes of the value at `index`, of the type `kind`, that a library may copy or build from.
[[gnu::always_inline]] inline double BytesOf(lua_State* lua, int index, int kind) {
    switch (kind) {
        case LUA_TSTRING:
        case LUA_TUSERDATA: return Length(lua, index);
        case LUA_TTABLE: return kEntryBytes * (Length(lua, index) + 1);
        case LUA_TNUMBER: return kNumberText;
        default: return 0;
    }
}

double Bytes(lua_State* lua, int index) {
    return BytesOf(lua, index, lua_type(lua, index));
}

/// By the sizes of the arguments: a copy of each, and as much again while it is built. A library's own value (a
/// socket, a file) is not copied by its methods, and a socket's holds its buffer: closing one must not need that much.
Weight Default(lua_State* lua) {
    double bytes = kLeast;
    for (int i = 1, top = lua_gettop(lua); i <= top; ++i) {
        const int kind = lua_type(lua, i);
        if (kind != LUA_TUSERDATA) bytes += BytesOf(lua, i, kind);
    }
    return {2 * bytes};
}

double StringOrZero(lua_State* lua, int index) {
    const int kind = lua_type(lua, index);
    return kind == LUA_TSTRING ? Length(lua, index) : kind == LUA_TNUMBER ? kNumberText : 0;
}

/// The library's longest string; past it, it raises an error of its own before it builds anything.
constexpr double kMostString = 0x7fffff00;

/// string.rep(s, n [, separator]): its text is built in a buffer, then copied into the result.
Weight Repeat(lua_State* lua) {
    const double count = lua_tonumber(lua, 2);
    if (!(count >= 1)) return {kLeast};
    const double total = StringOrZero(lua, 1) * count + StringOrZero(lua, 3) * (count - 1);
    if (!(total < kMostString)) return {kLeast};
    return {2 * total + kLeast};
}

/// string.format(format, ...): each item of the format writes at most a hundred bytes beside the value it formats (a
/// width and a precision have two digits at most), a string at most four for each of its bytes (quoted), any other
/// value at most its number's text.
Weight Format(lua_State* lua) {
    double bytes = 100 * StringOrZero(lua, 1) + kLeast;
    for (int i = 2, top = lua_gettop(lua); i <= top; ++i)
        bytes += lua_type(lua, i) == LUA_TSTRING ? 4 * Length(lua, i) : kNumberText;
    return {2 * bytes};
}

/// table.concat(t [, separator [, i [, j]]]): the strings and numbers that it joins, which it reads in the same order
/// up to the first that it refuses.
Weight Concat(lua_State* lua) {
    const int top = lua_gettop(lua);
    if (top < 1 || lua_type(lua, 1) != LUA_TTABLE) return {kLeast};
    const double separator = top >= 2 ? StringOrZero(lua, 2) : 0;
    const double first = top >= 3 && lua_isnumber(lua, 3) ? lua_tonumber(lua, 3) : 1;
    const double last = top >= 4 && lua_isnumber(lua, 4) ? lua_tonumber(lua, 4) : Length(lua, 1);
    if (!(first >= -2147483648.0 && last <= 2147483647.0)) return {kLeast};
    double bytes = kLeast;
    std::int64_t steps = 0;
    // The entries are taken onto the stack a batch at a time, and let go of together: a C function has room for
    // twenty values on its stack as it begins.
    constexpr int kBatch = 16;
    int held = 0;
    for (double i = first; i <= last; ++i) {
        if (++steps % 4096 == 0) Limits::CheckTime(lua);
        if (held == kBatch) {
            lua_settop(lua, top);
            held = 0;
        }
        lua_rawgeti(lua, 1, static_cast<int>(i));
        ++held;
        const int kind = lua_type(lua, -1);
        const double length = kind == LUA_TSTRING ? Length(lua, -1) : kind == LUA_TNUMBER ? kNumberText : -1;
        if (length < 0) break;
        bytes += length + separator;
    }
    lua_settop(lua, top);
    return {2 * bytes};
}

/// table.insert(t, position, value): each entry that it moves below 1 makes a key of the table's hash part, which
/// doubles as it fills; a refusal halfway would leave the entries half moved.
Weight Insert(lua_State* lua) {
    Weight weight = Default(lua);
    // A position further below than the stand-in behind lets through is refused by it.
    constexpr double kMostBelow = 1 << 22;
    const double position = lua_isnumber(lua, 2) ? std::trunc(lua_tonumber(lua, 2)) : 1;
    if (lua_gettop(lua) == 3 && lua_istable(lua, 1) && position < 1 && -position <= kMostBelow)
        weight.machine += 2 * 48 * (Length(lua, 1) + 1 - position);
    return weight;
}

/// os.date(format [, time]): an item of the format writes a few dozen bytes at most.
Weight Date(lua_State* lua) {
    return {64 * StringOrZero(lua, 1) + kLeast};
}

/// table.new(array, hash), a preloaded module's function: a table of those sizes.
Weight NewTable(lua_State* lua) {
    const double array = std::max(lua_tonumber(lua, 1), 0.0);
    const double hash = std::max(lua_tonumber(lua, 2), 0.0);
    return {16 * array + 80 * hash + kLeast};
}

/// load(text, ...) and loadstring: what its text compiles to, which a table of constants makes about eight times the
/// text. A reader's pieces are weighed as they come.
Weight LoadText(lua_State* lua) {
    return {16 * StringOrZero(lua, 1) + kLeast};
}

/// The bytes that the file at `index` has left from where it stands, or a negative number when that can't be told
/// (a closed file, one that is no plain file).
double LeftOf(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TUSERDATA || !lua_getmetatable(lua, index)) return -1;
    luaL_getmetatable(lua, "FILE*");
    const bool file = lua_rawequal(lua, -1, -2);
    lua_pop(lua, 2);
    if (!file) return -1;
    // The library's file value begins with its stream.
    std::FILE* stream = *static_cast<std::FILE**>(lua_touserdata(lua, index));
    struct stat status {};
    if (!stream || fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    const off_t at = ftello(stream);
    return at < 0 ? -1 : std::max(static_cast<double>(status.st_size - at), 0.0);
}

/// A read of the file at `file`, with its formats from `formats` on: a count reads that many bytes, any other format
/// at most what the file has left.
Weight ReadOf(lua_State* lua, int file, int formats) {
    const double left = LeftOf(lua, file);
    if (left < 0) return {kLeast, 0, true};
    double bytes = kLeast;
    const int top = lua_gettop(lua);
    if (top < formats) bytes += left;
    for (int i = formats; i <= top; ++i)
        bytes += lua_type(lua, i) == LUA_TNUMBER ? std::min(lua_tonumber(lua, i), left) : left;
    return {2 * bytes};
}

/// A file's read(...).
Weight FileRead(lua_State* lua) {
    return ReadOf(lua, 1, 2);
}

/// io.read(...), of the default input, which the call can't see: it begins when a little fits.
Weight DefaultRead(lua_State*) {
    return {kLeast, 0, true};
}

/// The iterator of a file's lines, whose first upvalue is the file.
Weight LinesIterator(lua_State* lua) {
    if (!lua_getupvalue(lua, lua_upvalueindex(1), 1)) return {kLeast, 0, true};
    const double left = LeftOf(lua, -1);
    lua_pop(lua, 1);
    if (left < 0) return {kLeast, 0, true};
    return {2 * left + kLeast};
}

/// cjson's decode(text): each value of the text takes a few dozen bytes of the machine, and the shortest value takes
/// two bytes of the text ("0," or "{}"). The decoder also keeps a buffer of the text's size for its strings.
constexpr double kDecodedBytesPerByte = 32;

Weight Decode(lua_State* lua) {
    const double text = StringOrZero(lua, 1);
    return {kDecodedBytesPerByte * text + kLeast, text + kLeast};
}

/// lpeg's match(pattern, subject, ...): its captures are taken from the subject, a few for each byte at most in any
/// pattern an honest script writes; its machine's stack grows with the pattern.
Weight PatternMatch(lua_State* lua) {
    return {16 * StringOrZero(lua, 2) + 4 * Bytes(lua, 1) + kLeast};
}

/// The most characters that a number may stand for in a pattern, past which the stand-in behind refuses it.
constexpr double kMostPatternCharacters = 1 << 30;

/// One of lpeg's functions that build a pattern: a number of characters makes a node for each, a string a few, and
/// what it joins is copied.
Weight PatternBuild(lua_State* lua) {
    double bytes = kLeast;
    for (int i = 1, top = lua_gettop(lua); i <= top; ++i) {
        const int kind = lua_type(lua, i);
        if (kind == LUA_TNUMBER) {
            // The stand-in behind refuses a number too large for the library's counts.
            const double count = std::fabs(lua_tonumber(lua, i));
            bytes += count < kMostPatternCharacters ? 16 * count : 0;
        } else {
            bytes += (kind == LUA_TSTRING ? 16 : 2) * BytesOf(lua, i, kind);
        }
    }
    return {2 * bytes};
}

/// A pattern's `^ n`, which copies the pattern |n| + 1 times.
Weight PatternPower(lua_State* lua) {
    // A copy too large for the library's counts is refused by the stand-in behind, as a bad pattern.
    const double bytes = 2 * (std::fabs(lua_tonumber(lua, 2)) + 1) * (Bytes(lua, 1) + Bytes(lua, 2));
    return {bytes < 4 * kMostPatternCharacters ? bytes + kLeast : kLeast};
}

/// The bytes that the socket at 1 could hand over at once: what the system holds for it and the library's buffer.
double Waiting(lua_State* lua) {
    constexpr double kLibraryBuffer = 8192;
    if (lua_type(lua, 1) != LUA_TUSERDATA) return kLibraryBuffer;
    lua_getfield(lua, 1, "getfd");
    if (!lua_isfunction(lua, -1)) {
        lua_pop(lua, 1);
        return kLibraryBuffer;
    }
    lua_pushvalue(lua, 1);
    lua_call(lua, 1, 1);
    const int descriptor = static_cast<int>(lua_tointeger(lua, -1));
    lua_pop(lua, 1);
    int count = 0;
    if (descriptor < 0 || ioctl(descriptor, FIONREAD, &count) != 0) count = 0;
    return kLibraryBuffer + count;
}

/// A socket's receive(pattern [, prefix]): a count reads that many bytes; a line or all that the peer sends begins
/// when what has come fits, and may then fill the machine's room.
Weight Receive(lua_State* lua) {
    const double prefix = StringOrZero(lua, 3);
    if (lua_type(lua, 2) == LUA_TNUMBER) return {2 * (std::max(lua_tonumber(lua, 2), 0.0) + prefix) + kLeast};
    return {2 * (Waiting(lua) + prefix) + kLeast, 0, true};
}

/// A datagram socket's receivefrom([size]): one datagram.
Weight ReceiveFrom(lua_State*) {
    return {2 * 65536 + kLeast};
}

struct Rule {
    std::string_view library;
    std::string_view name;
    Weigher weigh;
    /// For a function that makes functions (an iterator, a module's function): the weigher of the C functions that it
    /// gives, which are weighed in turn.
    Weigher results = nullptr;
    /// Whether what it makes reads every upvalue that it has, so that its weigher must call it as a function of its
    /// own rather than from its own frame.
    bool readsAllUpvalues = false;
};

constexpr Rule kRules[] = {
    {"_G", "load", LoadText},
    {"_G", "loadstring", LoadText},
    {"string", "rep", Repeat},
    {"string", "format", Format},
    {"string", "gmatch", Default, Default},
    {"table", "concat", Concat},
    {"table", "insert", Insert},
    {"os", "date", Date},
    {"io", "read", DefaultRead},
    {"io", "lines", Default, LinesIterator, true},
    {"file", "read", FileRead},
    {"file", "lines", Default, LinesIterator, true},
    {"loaders", "", Default, NewTable},
    {"cjson", "decode", Decode},
    {"lpeg", "match", PatternMatch},
    {"pattern", "match", PatternMatch},
    {"pattern", "__pow", PatternPower},
    {"lpeg", "", PatternBuild},
    {"pattern", "", PatternBuild},
    {"socket", "receive", Receive},
    {"socket", "receivefrom", ReceiveFrom},
    {"socket.core", "protect", Default, Default},
    {"socket.core", "newtry", Default, Default},
};

/// The machine's own resume runs a script. (Nor is a finalizer weighed: the collector calls it wherever it runs.)
constexpr Rule kUnweighed[] = {
    {"coroutine", "resume", nullptr},
    {"coroutine", "wrap", nullptr},
};

/// The base library's C functions; the rest of the globals are the host's and the scripts'.
constexpr std::string_view kBaseFunctions[] = {
    "gcinfo", "collectgarbage", "newproxy", "print", "module",   "require", "getfenv",    "setfenv", "rawequal",
    "rawset", "unpack",         "select",   "error", "loadfile", "load",    "loadstring", "dofile"};

/// A weigher calls the function in its own frame, as if the script had called it: the library's errors name the
/// function and the caller's place as they would, and the function reads its upvalues, which the weigher holds first,
/// then the function itself, its weigher and the weigher of its results.
constexpr int kMostUpvalues = 60;

template <int kUpvalues, bool kMaker>
int Weighed(lua_State* lua);

/// What a weigher stands in front of, kept for the process's life and shared by every machine, so that a weigher
/// reads it in one step: its last upvalue points at it.
struct Target {
    lua_CFunction function;
    Weigher weigh;
    Weigher results;
    bool apart;
    auto Key() const {
        const auto address = [](auto pointer) { return reinterpret_cast<std::uintptr_t>(pointer); };
        return std::tuple(address(function), address(weigh), address(results), apart);
    }
    bool operator<(const Target& other) const { return Key() < other.Key(); }
};

const Target* TargetOf(const Target& target) {
    static std::mutex mutex;
    static std::set<Target> targets;
    const std::lock_guard lock(mutex);
    return &*targets.insert(target).first;
}

template <std::size_t... kCounts>
constexpr auto MakeWeighers(std::index_sequence<kCounts...>, auto maker) {
    if constexpr (decltype(maker)::value) {
        return std::array<lua_CFunction, sizeof...(kCounts)>{Weighed<static_cast<int>(kCounts), true>...};
    } else {
        return std::array<lua_CFunction, sizeof...(kCounts)>{Weighed<static_cast<int>(kCounts), false>...};
    }
}

constexpr auto kWeighers = MakeWeighers(std::make_index_sequence<kMostUpvalues + 1>{}, std::false_type{});
constexpr auto kMakers = MakeWeighers(std::make_index_sequence<kMostUpvalues + 1>{}, std::true_type{});

/// The count of upvalues that the function at `index` keeps for the function that it weighs, or -1 for one that is
/// no weigher.
int KeptUpvalues(lua_State* lua, int index) {
    const lua_CFunction function = lua_tocfunction(lua, index);
    if (!function) return -1;
    for (int i = 0; i <= kMostUpvalues; ++i)
        if (kWeighers[i] == function || kMakers[i] == function) return i;
    return -1;
}

void WeighMade(lua_State* lua, int index, Weigher weigh);
void WeighAt(lua_State* lua, int index, Weigher weigh, Weigher results, bool apart = false);

template <int kUpvalues, bool kMaker>
int Weighed(lua_State* lua) {
    const auto& target = *static_cast<const Target*>(lua_touserdata(lua, lua_upvalueindex(kUpvalues + 1)));
    int results = 0;
    {
        const Weight weight = target.weigh(lua);
        const Limits::Library library(lua, weight.machine, weight.outside, weight.toRoom);
        results = target.function(lua);
    }
    if constexpr (kMaker) {
        for (int i = lua_gettop(lua) - results + 1; i <= lua_gettop(lua); ++i) {
            target.apart ? WeighMade(lua, i, target.results) : WeighAt(lua, i, target.results, nullptr);
        }
    }
    return results;
}

/// The weigher of a function that a library made: the function is its first upvalue, and is called from its frame,
/// since the library's own may read every upvalue that it has (a file's lines, its formats). Its errors name no
/// function.
int WeighedMade(lua_State* lua) {
    const auto weigh = reinterpret_cast<Weigher>(lua_touserdata(lua, lua_upvalueindex(2)));
    const Weight weight = weigh(lua);
    const Limits::Library library(lua, weight.machine, weight.outside, weight.toRoom);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    const Limits::Library::Through through(lua);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

void WeighMade(lua_State* lua, int index, Weigher weigh) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    const lua_CFunction function = lua_tocfunction(lua, index);
    if (!function || function == WeighedMade || KeptUpvalues(lua, index) >= 0) return;
    lua_pushvalue(lua, index);
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(weigh));
    lua_pushcclosure(lua, WeighedMade, 2);
    lua_replace(lua, index);
}

/// Puts a weigher in front of the C function at `index`. Any other value, a weigher or the interpreter's fast
/// function stays.
void WeighAt(lua_State* lua, int index, Weigher weigh, Weigher results, bool apart) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    const lua_CFunction function = lua_tocfunction(lua, index);
    if (!function || KeptUpvalues(lua, index) >= 0) return;
    int upvalues = 0;
    while (upvalues <= kMostUpvalues && lua_getupvalue(lua, index, upvalues + 1)) ++upvalues;
    // The library's closures keep at most as many as the interpreter allows.
    if (upvalues > kMostUpvalues) throw std::logic_error("a library function has more upvalues than a weigher keeps");
    // The target is read, never written, through its pointer.
    lua_pushlightuserdata(lua, const_cast<Target*>(TargetOf({function, weigh, results, results && apart})));
    lua_pushcclosure(lua, results ? kMakers[upvalues] : kWeighers[upvalues], upvalues + 1);
    lua_getfenv(lua, index);
    lua_setfenv(lua, -2);
    lua_replace(lua, index);
}

const Rule* Find(std::string_view library, std::string_view name, const auto& rules) {
    for (const Rule& rule : rules)
        if (rule.library == library && (rule.name.empty() || rule.name == name)) return &rule;
    return nullptr;
}

/// Weighs the C function in the field `name` of the table at `index`, as the function `name` of `library`.
void WeighField(lua_State* lua, int index, const char* library, const char* name) {
    if (Find(library, name, kUnweighed) || std::string_view(name) == "__gc") return;
    lua_getfield(lua, index, name);
    const Rule* rule = Find(library, name, kRules);
    if (lua_tocfunction(lua, -1) && KeptUpvalues(lua, -1) < 0) {
        WeighAt(lua, -1, rule ? rule->weigh : Default, rule ? rule->results : nullptr, rule && rule->readsAllUpvalues);
        lua_setfield(lua, index, name);
    } else {
        lua_pop(lua, 1);
    }
}

void WeighTableAt(lua_State* lua, int index, const char* library, int depth = 0) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    if (!lua_istable(lua, index)) return;
    // The names first: a table's fields may not be set while it is walked, except for those that it holds.
    lua_newtable(lua);
    const int names = lua_gettop(lua);
    int count = 0;
    lua_pushnil(lua);
    while (lua_next(lua, index)) {
        lua_pop(lua, 1);
        if (lua_type(lua, -1) == LUA_TSTRING) {
            lua_pushvalue(lua, -1);
            lua_rawseti(lua, names, ++count);
        }
    }
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(lua, names, i);
        const char* name = lua_tostring(lua, -1);
        WeighField(lua, index, library, name);
        // A library's own tables of functions (the socket library's resolver), once.
        lua_getfield(lua, index, name);
        if (depth > 0 && lua_istable(lua, -1) && !lua_rawequal(lua, -1, index)) WeighTableAt(lua, -1, library, 0);
        lua_pop(lua, 2);
    }
    lua_pop(lua, 1);
}

/// The metatable of the registry's `name`, and its table of methods, as `library`.
void WeighMetatable(lua_State* lua, const char* name, const char* library) {
    luaL_getmetatable(lua, name);
    if (lua_istable(lua, -1)) {
        lua_getfield(lua, -1, "__index");
        WeighTableAt(lua, -1, library);
        lua_pop(lua, 1);
        WeighTableAt(lua, -1, library);
    }
    lua_pop(lua, 1);
}

void WeighGlobal(lua_State* lua, const char* name) {
    lua_getglobal(lua, name);
    WeighTableAt(lua, -1, name);
    lua_pop(lua, 1);
}

}  // namespace

void WeighTable(lua_State* lua, int index, const char* library) {
    WeighTableAt(lua, index, library);
}

void PushUnweighed(lua_State* lua, int index) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    if (lua_tocfunction(lua, index) == WeighedMade) {
        lua_getupvalue(lua, index, 1);
        return;
    }
    const int upvalues = KeptUpvalues(lua, index);
    if (upvalues < 0) return lua_pushvalue(lua, index);
    for (int i = 1; i <= upvalues + 1; ++i) lua_getupvalue(lua, index, i);
    const lua_CFunction function = static_cast<const Target*>(lua_touserdata(lua, -1))->function;
    lua_pop(lua, 1);
    lua_pushcclosure(lua, function, upvalues);
    lua_getfenv(lua, index);
    lua_setfenv(lua, -2);
}

void WeighLibraries(lua_State* lua) {
    const int top = lua_gettop(lua);
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    for (const std::string_view name : kBaseFunctions) WeighField(lua, lua_gettop(lua), "_G", name.data());
    lua_pop(lua, 1);
    for (const char* library : {"string", "table", "math", "os", "io", "coroutine", "bit", "jit", "package", "debug"})
        WeighGlobal(lua, library);
    lua_getglobal(lua, "package");
    if (lua_istable(lua, -1)) {
        lua_getfield(lua, -1, "loaders");
        // Each loader gives a module's function or its loader, which are weighed in turn.
        if (lua_istable(lua, -1)) {
            for (int i = 1; i <= static_cast<int>(lua_objlen(lua, -1)); ++i) {
                lua_rawgeti(lua, -1, i);
                WeighAt(lua, -1, Default, Default);
                lua_rawseti(lua, -2, i);
            }
        }
        lua_pop(lua, 1);
        lua_getfield(lua, -1, "preload");
        WeighTableAt(lua, -1, "loaders");
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    WeighMetatable(lua, "FILE*", "file");
    lua_settop(lua, top);
}

void WeighNativeLibraries(lua_State* lua) {
    const int top = lua_gettop(lua);
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "loaded");
    for (const char* library : {"lpeg", "socket.core", "cjson", "cjson.safe", "bit"}) {
        lua_getfield(lua, -1, library);
        WeighTableAt(lua, -1, std::string_view(library).starts_with("cjson") ? "cjson" : library, 1);
        lua_pop(lua, 1);
    }
    WeighMetatable(lua, "lpeg-pattern", "pattern");
    for (const char* kind : {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}", "udp{unconnected}"})
        WeighMetatable(lua, kind, "socket");
    lua_settop(lua, top);
}

}  // namespace rivod::script::libraries
