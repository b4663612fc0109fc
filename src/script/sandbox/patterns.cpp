#include "script/sandbox/patterns.h"

#include "script/sandbox/c_stack.h"
#include "script/sandbox/limits.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The matcher of Lua 5.1's patterns, with the library's results and error texts, and its depth limit of 200 nested
// items. Errors are raised where they are found: nothing here has a destructor, so unwinding skips no clean-up.
namespace rivod::script {
namespace {

// A step is an attempt of a single item, a character of a repetition, a character of a set or a balance or a
// back-reference scanned, a character of an escape of gsub's replacement text. Each function holds the steps that one
// call of it may take beyond its linear work as its first upvalue; each byte that the call searches adds
// kPatternStepsPerByte. The bytes that gsub writes cost no step, since the memory limit bounds them, but count toward
// the looks at the time limit, which a long result ends at as a script's loop would.
/// Steps between two looks at the call's time limit, which a match ends at as a script's loop would.
constexpr std::int64_t kStepsBetweenChecks = 1 << 16;
constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;
constexpr char kEscape = '%';
constexpr std::ptrdiff_t kUnfinished = -1;
constexpr std::ptrdiff_t kPosition = -2;

struct Capture {
    const char* init;
    std::ptrdiff_t length;
};

struct MatchState {
    const char* begin;
    const char* end;
    lua_State* lua;
    std::int64_t stepsLeft;
    /// Where stepsLeft next passes a look at the time limit, or at 0.
    std::int64_t nextCheck;
    /// The bytes written since the last look at the time limit.
    std::int64_t written;
    /// What each match's replacement text costs: two steps for each of its escapes.
    std::int64_t escapeSteps;
    int level;
    int depth;
    Capture capture[kMaxCaptures];
};

enum ClassBit : std::uint8_t {
    kAlpha = 1,
    kControl = 2,
    kDigit = 4,
    kLower = 8,
    kPunct = 16,
    kSpace = 32,
    kUpper = 64,
    kHex = 128,
};

/// The C locale's classes, whatever locale the process has: the library's are the same.
struct ClassTable {
    std::uint8_t bits[256] = {};
    constexpr ClassTable() {
        for (int c = 0; c < 256; ++c) {
            std::uint8_t b = 0;
            if (c >= 'a' && c <= 'z') b |= kAlpha | kLower;
            if (c >= 'A' && c <= 'Z') b |= kAlpha | kUpper;
            if (c >= '0' && c <= '9') b |= kDigit | kHex;
            if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) b |= kHex;
            if (c < 32 || c == 127) b |= kControl;
            if ((c >= 9 && c <= 13) || c == ' ') b |= kSpace;
            if (c > 32 && c < 127 && !(b & (kAlpha | kDigit))) b |= kPunct;
            bits[c] = b;
        }
    }
};
constexpr ClassTable kClasses;

int Byte(char c) {
    return static_cast<unsigned char>(c);
}

bool IsDigit(int c) {
    return kClasses.bits[c] & kDigit;
}

[[noreturn, gnu::noinline, gnu::cold]] void TooLong(MatchState* ms) {
    luaL_error(ms->lua, "the pattern took too long");
    __builtin_unreachable();
}

[[gnu::noinline, gnu::cold]] void Look(MatchState* ms) {
    if (ms->stepsLeft < 0) TooLong(ms);
    Limits::CheckTime(ms->lua);
    ms->nextCheck = std::max<std::int64_t>(ms->stepsLeft - kStepsBetweenChecks, 0);
}

inline void Charge(MatchState* ms, std::ptrdiff_t steps) {
    if ((ms->stepsLeft -= steps) < ms->nextCheck) Look(ms);
}

/// What gsub has written since the last look must fit in the machine twice, in its buffer and in its result.
[[gnu::noinline, gnu::cold]] void LookAfterWrites(MatchState* ms) {
    Limits::Extend(ms->lua, 2 * static_cast<double>(ms->written));
    ms->written = 0;
    Limits::CheckTime(ms->lua);
}

/// Counts bytes that gsub has written into its result.
inline void Written(MatchState* ms, std::ptrdiff_t bytes) {
    if ((ms->written += bytes) >= kStepsBetweenChecks) LookAfterWrites(ms);
}

/// In a function of this file, whose first upvalue is its budget, for a call that searches the subject from `from`.
void Begin(MatchState* ms, lua_State* lua, const char* subject, std::size_t length, std::size_t from) {
    ms->lua = lua;
    ms->begin = subject;
    ms->end = subject + length;
    ms->stepsLeft = lua_tointeger(lua, lua_upvalueindex(1)) +
                    kPatternStepsPerByte * static_cast<std::int64_t>(length - std::min(from, length) + 1);
    ms->nextCheck = std::max<std::int64_t>(ms->stepsLeft - kStepsBetweenChecks, 0);
    ms->written = 0;
    ms->escapeSteps = 0;
}

/// Whether `c` is of the class that the letter `cl` names; any other character names itself.
bool MatchClass(int c, int cl) {
    if (!(kClasses.bits[cl] & kAlpha)) return cl == c;
    bool in = false;
    switch (cl | 0x20) {
        case 'a': in = kClasses.bits[c] & kAlpha; break;
        case 'c': in = kClasses.bits[c] & kControl; break;
        case 'd': in = kClasses.bits[c] & kDigit; break;
        case 'g': in = c > 32 && c < 127; break;
        case 'l': in = kClasses.bits[c] & kLower; break;
        case 'p': in = kClasses.bits[c] & kPunct; break;
        case 's': in = kClasses.bits[c] & kSpace; break;
        case 'u': in = kClasses.bits[c] & kUpper; break;
        case 'w': in = kClasses.bits[c] & (kAlpha | kDigit); break;
        case 'x': in = kClasses.bits[c] & kHex; break;
        case 'z': in = c == 0; break;
        default: return cl == c;
    }
    return (kClasses.bits[cl] & kLower) ? in : !in;
}

/// `p` is at the set's '[', `last` at its closing ']'.
bool MatchSet(int c, const char* p, const char* last) {
    bool found = true;
    if (p[1] == '^') {
        found = false;
        ++p;
    }
    while (++p < last) {
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(*p))) return found;
        } else if (p[1] == '-' && p + 2 < last) {
            p += 2;
            if (Byte(p[-2]) <= c && c <= Byte(*p)) return found;
        } else if (Byte(*p) == c) {
            return found;
        }
    }
    return !found;
}

/// The end of the single item at `p`. A set is charged by its length, since each test of it scans it.
const char* ItemEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEscape:
            if (*p == '\0') luaL_error(ms->lua, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[': {
            const char* start = p;
            if (*p == '^') ++p;
            do {
                if (*p == '\0') luaL_error(ms->lua, "malformed pattern (missing ']')");
                if (*p++ == kEscape && *p != '\0') ++p;
            } while (*p != ']');
            Charge(ms, p - start);
            return p + 1;
        }
        default: return p;
    }
}

bool SingleMatch(int c, const char* p, const char* ep) {
    switch (*p) {
        case '.': return true;
        case kEscape: return MatchClass(c, Byte(p[1]));
        case '[': return MatchSet(c, p, ep - 1);
        default: return Byte(*p) == c;
    }
}

std::ptrdiff_t ItemCost(const char* p, const char* ep) {
    return *p == '[' ? ep - p : 1;
}

const char* Match(MatchState* ms, const char* s, const char* p);

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (p[0] == '\0' || p[1] == '\0') luaL_error(ms->lua, "unbalanced pattern");
    if (*s != *p) return nullptr;
    const char open = p[0];
    const char close = p[1];
    const char* start = s;
    int depth = 1;
    while (++s < ms->end) {
        if (*s == close) {
            if (--depth == 0) {
                Charge(ms, s - start);
                return s + 1;
            }
        } else if (*s == open) {
            ++depth;
        }
    }
    Charge(ms, s - start);
    return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    const std::ptrdiff_t cost = ItemCost(p, ep);
    std::ptrdiff_t count = 0;
    while (s + count < ms->end && SingleMatch(Byte(s[count]), p, ep)) {
        Charge(ms, cost);
        ++count;
    }
    for (; count >= 0; --count) {
        if (const char* result = Match(ms, s + count, ep + 1)) return result;
    }
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    const std::ptrdiff_t cost = ItemCost(p, ep);
    for (;;) {
        if (const char* result = Match(ms, s, ep + 1)) return result;
        Charge(ms, cost);
        if (s < ms->end && SingleMatch(Byte(*s), p, ep)) {
            ++s;
        } else {
            return nullptr;
        }
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what) {
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->lua, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].length = what;
    ms->level = level + 1;
    const char* result = Match(ms, s, p);
    if (!result) --ms->level;
    return result;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    int level = ms->level - 1;
    while (level >= 0 && ms->capture[level].length != kUnfinished) --level;
    if (level < 0) luaL_error(ms->lua, "invalid pattern capture");
    ms->capture[level].length = s - ms->capture[level].init;
    const char* result = Match(ms, s, p);
    if (!result) ms->capture[level].length = kUnfinished;
    return result;
}

/// A back-reference `%1`-`%9` (`digit` is the character); a position capture never matches.
const char* MatchCapture(MatchState* ms, const char* s, int digit) {
    const int index = digit - '1';
    if (index < 0 || index >= ms->level || ms->capture[index].length == kUnfinished) {
        luaL_error(ms->lua, "invalid capture index");
    }
    const std::ptrdiff_t length = ms->capture[index].length;
    if (length < 0 || ms->end - s < length) return nullptr;
    Charge(ms, length);
    return std::memcmp(ms->capture[index].init, s, static_cast<std::size_t>(length)) == 0 ? s + length : nullptr;
}

/// Where the match of pattern `p` at `s` ends, or null. Each item that is followed by more of the pattern in a way
/// that may have to be undone (captures, repetitions, `?`) is one level deeper.
const char* Match(MatchState* ms, const char* s, const char* p) {
    if (++ms->depth > kMaxDepth) luaL_error(ms->lua, "pattern too complex");
    for (;;) {
        Charge(ms, 1);
        switch (*p) {
            case '(':
                s = p[1] == ')' ? StartCapture(ms, s, p + 2, kPosition) : StartCapture(ms, s, p + 1, kUnfinished);
                goto done;
            case ')': s = EndCapture(ms, s, p + 1); goto done;
            case '\0': goto done;
            case '$':
                if (p[1] == '\0') {
                    if (s != ms->end) s = nullptr;
                    goto done;
                }
                break;
            case kEscape:
                if (p[1] == 'b') {
                    s = MatchBalance(ms, s, p + 2);
                    if (!s) goto done;
                    p += 4;
                    continue;
                }
                if (p[1] == 'f') {
                    p += 2;
                    if (*p != '[') luaL_error(ms->lua, "missing '[' after '%%f' in pattern");
                    const char* ep = ItemEnd(ms, p);
                    const int previous = s == ms->begin ? 0 : Byte(s[-1]);
                    if (MatchSet(previous, p, ep - 1) || !MatchSet(Byte(*s), p, ep - 1)) {
                        s = nullptr;
                        goto done;
                    }
                    p = ep;
                    continue;
                }
                if (IsDigit(Byte(p[1]))) {
                    s = MatchCapture(ms, s, Byte(p[1]));
                    if (!s) goto done;
                    p += 2;
                    continue;
                }
                break;
            default: break;
        }
        const char* ep = ItemEnd(ms, p);
        const bool one = s < ms->end && SingleMatch(Byte(*s), p, ep);
        switch (*ep) {
            case '?':
                if (one) {
                    if (const char* result = Match(ms, s + 1, ep + 1)) {
                        s = result;
                        goto done;
                    }
                }
                p = ep + 1;
                continue;
            case '*': s = MaxExpand(ms, s, p, ep); goto done;
            case '+': s = one ? MaxExpand(ms, s + 1, p, ep) : nullptr; goto done;
            case '-': s = MinExpand(ms, s, p, ep); goto done;
            default:
                if (!one) {
                    s = nullptr;
                    goto done;
                }
                ++s;
                p = ep;
                continue;
        }
    }
done:
    --ms->depth;
    return s;
}

void PushCapture(MatchState* ms, int index, const char* s, const char* e) {
    if (index >= ms->level) {
        if (index != 0) luaL_error(ms->lua, "invalid capture index");
        if (e - s > kStepsBetweenChecks) Limits::Extend(ms->lua, static_cast<double>(e - s));
        lua_pushlstring(ms->lua, s, static_cast<std::size_t>(e - s));
        return;
    }
    const std::ptrdiff_t length = ms->capture[index].length;
    if (length == kUnfinished) luaL_error(ms->lua, "unfinished capture");
    if (length == kPosition) {
        lua_pushinteger(ms->lua, ms->capture[index].init - ms->begin + 1);
    } else {
        // A capture may be as long as the subject, and a pattern has many.
        if (length > kStepsBetweenChecks) Limits::Extend(ms->lua, static_cast<double>(length));
        lua_pushlstring(ms->lua, ms->capture[index].init, static_cast<std::size_t>(length));
    }
}

/// Pushes the captures, or the whole match when there are none and `s` is given.
int PushCaptures(MatchState* ms, const char* s, const char* e) {
    const int count = ms->level == 0 && s ? 1 : ms->level;
    luaL_checkstack(ms->lua, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(ms, i, s, e);
    return count;
}

/// Whether a pattern has any character that would make `find` match rather than search for it as it is.
bool HasSpecials(const char* p, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (std::strchr("^$*+?.([%-", p[i]) && p[i] != '\0') return true;
    }
    return false;
}

int FindOrMatch(lua_State* lua, bool find) {
    std::size_t length = 0;
    std::size_t patternLength = 0;
    const char* subject = luaL_checklstring(lua, 1, &length);
    const char* pattern = luaL_checklstring(lua, 2, &patternLength);
    lua_Integer start = luaL_optinteger(lua, 3, 1);
    start = start < 0 ? start + static_cast<lua_Integer>(length) : start - 1;
    if (start < 0) start = 0;
    if (start > static_cast<lua_Integer>(length)) start = static_cast<lua_Integer>(length);
    const std::size_t from = static_cast<std::size_t>(start);

    if (find && (lua_toboolean(lua, 4) || !HasSpecials(pattern, patternLength))) {
        // A linear search: a naive one takes the product of the two lengths.
        const void* found =
            patternLength == 0 ? subject + from : memmem(subject + from, length - from, pattern, patternLength);
        if (!found) {
            lua_pushnil(lua);
            return 1;
        }
        const lua_Integer at = static_cast<const char*>(found) - subject;
        lua_pushinteger(lua, at + 1);
        lua_pushinteger(lua, at + static_cast<lua_Integer>(patternLength));
        return 2;
    }

    MatchState ms;
    Begin(&ms, lua, subject, length, from);
    const bool anchored = *pattern == '^';
    if (anchored) ++pattern;
    const char* s = subject + from;
    do {
        ms.level = ms.depth = 0;
        if (const char* e = Match(&ms, s, pattern)) {
            if (!find) return PushCaptures(&ms, s, e);
            lua_pushinteger(lua, s - subject + 1);
            lua_pushinteger(lua, e - subject);
            return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
    } while (s++ < ms.end && !anchored);
    lua_pushnil(lua);
    return 1;
}

/// string.find(s, pattern [, init [, plain]])
int Find(lua_State* lua) {
    return FindOrMatch(lua, true);
}

/// string.match(s, pattern [, init])
int MatchFunction(lua_State* lua) {
    return FindOrMatch(lua, false);
}

/// The iterator of gmatch; its upvalues are the budget, the subject, the pattern and where the next search starts.
int NextMatch(lua_State* lua) {
    std::size_t length = 0;
    const char* subject = lua_tolstring(lua, lua_upvalueindex(2), &length);
    const char* pattern = lua_tostring(lua, lua_upvalueindex(3));
    const auto from = static_cast<std::size_t>(lua_tointeger(lua, lua_upvalueindex(4)));
    MatchState ms;
    Begin(&ms, lua, subject, length, from);
    for (const char* s = subject + from; s <= ms.end; ++s) {
        ms.level = ms.depth = 0;
        if (const char* e = Match(&ms, s, pattern)) {
            // An empty match moves on by one, or the next call would find it again.
            lua_pushinteger(lua, (e - subject) + (e == s ? 1 : 0));
            lua_replace(lua, lua_upvalueindex(4));
            return PushCaptures(&ms, s, e);
        }
    }
    return 0;
}

/// string.gmatch(s, pattern): a '^' in it is an ordinary character, as for the library.
int Gmatch(lua_State* lua) {
    luaL_checkstring(lua, 1);
    luaL_checkstring(lua, 2);
    lua_settop(lua, 2);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, NextMatch, 4);
    return 1;
}

/// Adds the replacement string at 3 for the match from `s` to `e`: `%0`-`%9` are captures, `%` and anything else is
/// that character. Its escapes are walked once for each match but may write nothing (an empty capture), so they are
/// charged before they are walked: a replacement of many escapes and many matches would otherwise run for minutes in
/// this one call. What it writes is counted as it is written.
void AddString(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e) {
    std::size_t length = 0;
    const char* text = lua_tolstring(ms->lua, 3, &length);
    Charge(ms, ms->escapeSteps);
    std::size_t plain = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(buffer, text[i]);
            ++plain;
            continue;
        }
        ++i;
        if (!IsDigit(Byte(text[i]))) {
            luaL_addchar(buffer, text[i]);
            ++plain;
        } else if (text[i] == '0') {
            Written(ms, e - s);
            luaL_addlstring(buffer, s, static_cast<std::size_t>(e - s));
        } else {
            PushCapture(ms, text[i] - '1', s, e);
            Written(ms, static_cast<std::ptrdiff_t>(lua_objlen(ms->lua, -1)));
            luaL_addvalue(buffer);
        }
    }
    Written(ms, static_cast<std::ptrdiff_t>(plain));
}

/// Two steps for each escape of a replacement text, a `%` at its end included.
std::int64_t EscapeSteps(const char* text, std::size_t length) {
    std::int64_t steps = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == kEscape) {
            steps += 2;
            ++i;
        }
    }
    return steps;
}

void AddReplacement(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e) {
    lua_State* lua = ms->lua;
    switch (lua_type(lua, 3)) {
        case LUA_TFUNCTION: {
            lua_pushvalue(lua, 3);
            const int count = PushCaptures(ms, s, e);
            lua_call(lua, count, 1);
            break;
        }
        case LUA_TTABLE:
            PushCapture(ms, 0, s, e);
            lua_gettable(lua, 3);
            break;
        default: AddString(ms, buffer, s, e); return;
    }
    if (!lua_toboolean(lua, -1)) {
        lua_pop(lua, 1);
        lua_pushlstring(lua, s, static_cast<std::size_t>(e - s));
    } else if (!lua_isstring(lua, -1)) {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    }
    Written(ms, static_cast<std::ptrdiff_t>(lua_objlen(lua, -1)));
    luaL_addvalue(buffer);
}

/// string.gsub(s, pattern, replacement [, count])
int Gsub(lua_State* lua) {
    // A replacement function or table calls back into scripts, which may call gsub again.
    CheckCStack(lua);
    std::size_t length = 0;
    const char* subject = luaL_checklstring(lua, 1, &length);
    const char* pattern = luaL_checkstring(lua, 2);
    const int kind = lua_type(lua, 3);
    const lua_Integer most = luaL_optinteger(lua, 4, static_cast<lua_Integer>(length) + 1);
    if (kind != LUA_TNUMBER && kind != LUA_TSTRING && kind != LUA_TFUNCTION && kind != LUA_TTABLE) {
        luaL_argerror(lua, 3, "string/function/table expected");
    }
    const bool anchored = *pattern == '^';
    if (anchored) ++pattern;
    MatchState ms;
    Begin(&ms, lua, subject, length, 0);
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        std::size_t replacementLength = 0;
        const char* replacement = lua_tolstring(lua, 3, &replacementLength);
        ms.escapeSteps = EscapeSteps(replacement, replacementLength);
    }
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    const char* s = subject;
    lua_Integer count = 0;
    while (count < most) {
        ms.level = ms.depth = 0;
        const char* e = Match(&ms, s, pattern);
        if (e) {
            ++count;
            AddReplacement(&ms, &buffer, s, e);
        }
        if (e && e > s) {
            s = e;
        } else if (s < ms.end) {
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored) break;
    }
    luaL_addlstring(&buffer, s, static_cast<std::size_t>(ms.end - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(lua, count);
    return 2;
}

}  // namespace

void ReplacePatternFunctions(lua_State* lua, int index, std::int64_t steps) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index += lua_gettop(lua) + 1;
    const luaL_Reg functions[] = {{"find", Find}, {"match", MatchFunction}, {"gmatch", Gmatch}, {"gsub", Gsub}};
    for (const luaL_Reg& function : functions) {
        lua_pushinteger(lua, static_cast<lua_Integer>(steps));
        lua_pushcclosure(lua, function.func, 1);
        lua_setfield(lua, index, function.name);
    }
}

}  // namespace rivod::script
