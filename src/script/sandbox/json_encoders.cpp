#include "script/sandbox/json_encoders.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstdint>

#include "script/sandbox/library_weights.h"
#include "script/sandbox/limits.h"

namespace rivod::script {
namespace {

/// Values, and keys looked at for an array's length, that one encode may take: far beyond any honest call, and about
/// a second of the encoder's work.
constexpr std::int64_t kSteps = 100'000'000;
/// The encoder's buffer grows by doubling an int, so it must stay under 2^30 bytes or the doubling overflows; before
/// it writes a string it makes room for six times the string's length, and for a number 32 bytes.
constexpr std::uint64_t kTextBytes = (std::uint64_t{1} << 30) - (std::uint64_t{1} << 16);
constexpr std::uint64_t kNumberRoom = 32;

enum Upvalue { kEncoder = 1, kMaxDepth, kSparseArray, kInvalidNumbers, kSafe };

/// An instance's settings that decide where its encoder stops; the library's defaults until its getters say.
struct Settings {
    int maxDepth = 1000;
    bool sparseConvert = false;
    int sparseRatio = 2;
    int sparseSafe = 10;
    bool refusesInvalidNumbers = true;
};

/// Asks the instance's own getters, whose originals are the stand-in's upvalues.
Settings Read(lua_State* lua) {
    Settings settings;
    if (lua_isfunction(lua, lua_upvalueindex(kMaxDepth))) {
        lua_pushvalue(lua, lua_upvalueindex(kMaxDepth));
        lua_call(lua, 0, 1);
        settings.maxDepth = static_cast<int>(lua_tointeger(lua, -1));
        lua_pop(lua, 1);
    }
    if (lua_isfunction(lua, lua_upvalueindex(kSparseArray))) {
        lua_pushvalue(lua, lua_upvalueindex(kSparseArray));
        lua_call(lua, 0, 3);
        settings.sparseConvert = lua_toboolean(lua, -3);
        settings.sparseRatio = static_cast<int>(lua_tointeger(lua, -2));
        settings.sparseSafe = static_cast<int>(lua_tointeger(lua, -1));
        lua_pop(lua, 3);
    }
    if (lua_isfunction(lua, lua_upvalueindex(kInvalidNumbers))) {
        lua_pushvalue(lua, lua_upvalueindex(kInvalidNumbers));
        lua_call(lua, 0, 1);
        // False refuses them; true writes them, and "null" writes null.
        settings.refusesInvalidNumbers = lua_type(lua, -1) == LUA_TBOOLEAN && !lua_toboolean(lua, -1);
        lua_pop(lua, 1);
    }
    return settings;
}

/// What the encoder keeps of an array's highest index: an int, which a larger number sets to INT_MIN on this
/// processor, as the conversion instruction gives.
int AsEncoderInt(double number) {
    return number >= 2147483648.0 || number < -2147483648.0 ? INT_MIN : static_cast<int>(number);
}

enum class Refusal { None, Values, Text, Memory };

/// Walks a value as the encoder will, on the same stack: the same depth at each table, the same values pushed, so
/// that the stack check that the encoder makes at each level fails at the same level here. Counts the steps and a
/// lower and an upper bound of the text's bytes.
class Walk {
public:
    /// `exact` to count each string's escapes, not its most.
    Walk(lua_State* lua, const Settings& settings, bool exact)
        : m_lua(lua), m_settings(settings), m_room(Limits::Room(lua)), m_exact(exact) {}

    /// The value on top, at the depth of the table that holds it. False where the encoder will stop: at a fault that
    /// it reports itself, or past the budget, which `refusal` then tells.
    bool Value(int depth) {
        if (!Step()) return false;
        switch (lua_type(m_lua, -1)) {
            case LUA_TSTRING: return String(-1, 2);
            case LUA_TNUMBER: return Number(-1, 0);
            case LUA_TBOOLEAN: return Add(4, 5);
            case LUA_TNIL: return Add(4, 4);
            case LUA_TLIGHTUSERDATA: return lua_touserdata(m_lua, -1) == nullptr && Add(4, 4);
            case LUA_TTABLE: return Table(depth + 1);
            default: return false;
        }
    }

    Refusal refusal = Refusal::None;
    std::uint64_t low = 0;
    /// The bytes of the text at most: numbers at their longest, and strings with their escapes when the walk is exact,
    /// else six bytes for each of theirs.
    std::uint64_t text = 0;
    /// The most that the encoder's buffer may take on its way: what it makes room for before it writes.
    std::uint64_t High() const { return m_high; }

private:
    bool Step() {
        if (++m_steps > kSteps) return Refuse(Refusal::Values);
        if (m_steps % 4096 == 0) Limits::CheckTime(m_lua);
        return true;
    }

    bool Refuse(Refusal why) {
        refusal = why;
        return false;
    }

    bool Add(std::uint64_t least, std::uint64_t most, std::uint64_t exact = UINT64_MAX) {
        low += least;
        m_high += most;
        text += exact == UINT64_MAX ? most : exact;
        if (m_high > kTextBytes) return Refuse(Refusal::Text);
        if (low > m_room) return Refuse(Refusal::Memory);
        return true;
    }

    /// A string with `extra` bytes of quotes and colon around it; each byte may take six, and takes what its escape
    /// takes: two for a quote, a backslash, a slash and the five controls with a letter of their own, six for the other
    /// controls and for the one past the printable ones, one for the rest.
    bool String(int index, std::uint64_t extra) {
        std::size_t length = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(lua_tolstring(m_lua, index, &length));
        // The text's bound first: a string past it is refused without a look at its bytes.
        if (!m_exact || m_high + 6 * length + extra > kTextBytes) return Add(length + extra, 6 * length + extra);
        // A table that holds one string many times is common, and its string is the same object each time.
        if (bytes != m_lastString) {
            m_lastString = bytes;
            m_lastEscaped = EscapedLength(bytes, length);
        }
        return Add(length + extra, 6 * length + extra, m_lastEscaped + extra);
    }

    /// Branch-free, so that a long string is counted many bytes at a time.
    std::uint64_t EscapedLength(const unsigned char* bytes, std::size_t length) {
        std::uint64_t total = length;
        for (std::size_t i = 0; i < length; ++i) {
            if (i % (1 << 20) == 0) Limits::CheckTime(m_lua);
            const unsigned c = bytes[i];
            const unsigned control = c < 0x20;
            const unsigned lettered = (c == '\b') | (c == '\t') | (c == '\n') | (c == '\f') | (c == '\r');
            const unsigned pair = (c == '"') | (c == '\\') | (c == '/');
            total += 5 * (control | (c == 0x7f)) - 4 * lettered + pair;
        }
        return total;
    }

    bool Number(int index, std::uint64_t extra) {
        if (!std::isfinite(lua_tonumber(m_lua, index)) && m_settings.refusesInvalidNumbers) return false;
        return Add(1 + extra, kNumberRoom + extra);
    }

    bool Table(int depth) {
        if (depth > m_settings.maxDepth || !lua_checkstack(m_lua, 3)) return false;
        int length = 0;
        if (!ArrayLength(&length)) return false;
        if (!Add(1, 2)) return false;
        if (length > 0) {
            for (int i = 1; i <= length; ++i) {
                lua_rawgeti(m_lua, -1, i);
                if (!Add(1, 1) || !Value(depth)) return false;
                lua_pop(m_lua, 1);
            }
            return true;
        }
        lua_pushnil(m_lua);
        while (lua_next(m_lua, -2) != 0) {
            if (!Add(1, 1)) return false;
            switch (lua_type(m_lua, -2)) {
                case LUA_TNUMBER:
                    if (!Number(-2, 3)) return false;
                    break;
                case LUA_TSTRING:
                    if (!String(-2, 3)) return false;
                    break;
                default: return false;
            }
            if (!Value(depth)) return false;
            lua_pop(m_lua, 1);
        }
        return true;
    }

    /// The encoder's test of the table on top: its highest index when every key is a positive whole number and the
    /// array is not too sparse, or else -1 for an object. False for a sparse array that the settings refuse.
    bool ArrayLength(int* length) {
        int most = 0;
        std::int64_t items = 0;
        lua_pushnil(m_lua);
        while (lua_next(m_lua, -2) != 0) {
            if (!Step()) return false;
            const double key = lua_type(m_lua, -2) == LUA_TNUMBER ? lua_tonumber(m_lua, -2) : 0;
            if (key == 0 || std::floor(key) != key || key < 1) {
                lua_pop(m_lua, 2);
                *length = -1;
                return true;
            }
            if (key > most) most = AsEncoderInt(key);
            ++items;
            lua_pop(m_lua, 1);
        }
        const Settings& s = m_settings;
        if (s.sparseRatio > 0 && most > items * s.sparseRatio && most > s.sparseSafe) {
            *length = -1;
            return s.sparseConvert;
        }
        *length = most;
        return true;
    }

    lua_State* m_lua;
    Settings m_settings;
    std::size_t m_room;
    std::int64_t m_steps = 0;
    std::uint64_t m_high = 0;
    bool m_exact;
    const unsigned char* m_lastString = nullptr;
    std::uint64_t m_lastEscaped = 0;
};

/// Calls the upvalue `function` with the arguments on the stack and gives its results; what it raises is raised
/// again from here, as the sandbox's stand-ins do. The library's errors name the place of the script that called
/// it, which from here is the place of the script that called us.
int CallOriginal(lua_State* lua, int function) {
    lua_pushvalue(lua, lua_upvalueindex(function));
    lua_insert(lua, 1);
    int status = 0;
    {
        const Limits::Library::Through through(lua);
        status = lua_pcall(lua, lua_gettop(lua) - 1, LUA_MULTRET, 0);
    }
    if (status == 0) return lua_gettop(lua);
    if (status == LUA_ERRRUN && lua_type(lua, -1) == LUA_TSTRING) {
        luaL_where(lua, 1);
        lua_insert(lua, -2);
        lua_concat(lua, 2);
    }
    return lua_error(lua);
}

/// An instance's encode(value). Only a table or a string can make the encoder's work large.
int Encode(lua_State* lua) {
    const bool safe = lua_toboolean(lua, lua_upvalueindex(kSafe));
    if (lua_gettop(lua) != 1) return safe ? CallOriginal(lua, kEncoder) : luaL_argerror(lua, 1, "expected 1 argument");
    const int kind = lua_type(lua, 1);
    if (kind != LUA_TTABLE && kind != LUA_TSTRING) return CallOriginal(lua, kEncoder);
    const Settings settings = kind == LUA_TTABLE ? Read(lua) : Settings{};
    Walk walk(lua, settings, false);
    walk.Value(0);
    lua_settop(lua, 1);
    // A text that fits with each string at its most needs no closer count; one that may not is walked again, counting
    // each string's escapes.
    if (walk.refusal == Refusal::None &&
        !(static_cast<double>(walk.text) + 1024 <= static_cast<double>(Limits::Room(lua)))) {
        walk = Walk(lua, settings, true);
        walk.Value(0);
        lua_settop(lua, 1);
    }
    switch (walk.refusal) {
        case Refusal::None:
            // The text comes into the machine once it is made; the encoder's buffer, outside it, doubles on its way.
            Limits::Extend(lua, static_cast<double>(walk.text) + 1024, 2 * static_cast<double>(walk.High()));
            return CallOriginal(lua, kEncoder);
        case Refusal::Values:
            lua_pushfstring(lua, "Cannot serialise, too large: more than %d values", int{kSteps});
            break;
        case Refusal::Text:
            lua_pushfstring(lua, "Cannot serialise, too large: the text could take more than %d bytes",
                            static_cast<int>(kTextBytes));
            break;
        case Refusal::Memory:
            lua_pushfstring(lua, "Cannot serialise, not enough memory: the text takes at least %f bytes",
                            static_cast<lua_Number>(walk.low));
            break;
    }
    if (!safe) return lua_error(lua);
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

void Hold(lua_State* lua, int index, bool safe);

/// An instance's new(), or the loader of the module: the upvalue makes an instance, which is held before it is
/// given out.
int Made(lua_State* lua) {
    const int results = CallOriginal(lua, 1);
    if (lua_istable(lua, 1)) {
        Hold(lua, 1, lua_toboolean(lua, lua_upvalueindex(2)));
        libraries::WeighTable(lua, 1, "cjson");
    }
    return results;
}

/// Puts the stand-ins into the instance at `index`, once.
void Hold(lua_State* lua, int index, bool safe) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    lua_getfield(lua, index, "encode");
    const bool held = !lua_isfunction(lua, -1) || lua_tocfunction(lua, -1) == Encode;
    if (held) {
        lua_pop(lua, 1);
        return;
    }
    lua_getfield(lua, index, "encode_max_depth");
    lua_getfield(lua, index, "encode_sparse_array");
    lua_getfield(lua, index, "encode_invalid_numbers");
    lua_pushboolean(lua, safe);
    lua_pushcclosure(lua, Encode, 5);
    lua_setfield(lua, index, "encode");
    lua_getfield(lua, index, "new");
    if (lua_isfunction(lua, -1)) {
        lua_pushboolean(lua, safe);
        lua_pushcclosure(lua, Made, 2);
        lua_setfield(lua, index, "new");
    } else {
        lua_pop(lua, 1);
    }
}

}  // namespace

void HoldJsonEncoders(lua_State* lua) {
    const int top = lua_gettop(lua);
    lua_getglobal(lua, "package");
    const int package = lua_gettop(lua);
    constexpr struct {
        const char* name;
        bool safe;
    } kModules[] = {{"cjson", false}, {"cjson.safe", true}};
    lua_getfield(lua, package, "loaded");
    for (const auto& module : kModules) {
        lua_getfield(lua, -1, module.name);
        if (lua_istable(lua, -1)) Hold(lua, -1, module.safe);
        lua_pop(lua, 1);
    }
    // Loading a module again gives the table that is held here: the host's loader of native libraries sees to it.
    lua_settop(lua, top);
}

}  // namespace rivod::script
