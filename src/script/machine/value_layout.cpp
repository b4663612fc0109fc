#include "script/machine/value_layout.h"

#include <limits>
#include <mutex>

namespace rivod::script {
namespace {

/// What the calls of the check found.
struct Probe {
    int calls = 0;
    bool differs = false;
};

Probe& ProbeOf(lua_State* lua) {
    return **static_cast<Probe**>(lua_touserdata(lua, lua_upvalueindex(1)));
}

}  // namespace

void ValueLayout::Check() {
    static std::mutex mutex;
    static bool checked = false;
    const std::lock_guard lock(mutex);
    if (checked) return;
    // A check that could not make its own state is tried again by the next machine.
    lua_State* lua = luaL_newstate();
    if (!lua) return;
    Probe probe;
    *static_cast<Probe**>(lua_newuserdata(lua, sizeof(Probe*))) = &probe;
    lua_pushcclosure(lua, &Compare, 1);
    const int compare = lua_gettop(lua);
    bool ran = true;

    // From the host, with a value of every kind and the function itself last.
    lua_pushvalue(lua, compare);
    lua_pushnil(lua);
    lua_pushboolean(lua, 0);
    lua_pushboolean(lua, 1);
    using Limits = std::numeric_limits<double>;
    for (const double number : {0.0, -0.0, 3.0, 2.5, -1e300, Limits::denorm_min(), Limits::infinity(),
                                -Limits::infinity(), Limits::quiet_NaN()}) {
        lua_pushnumber(lua, number);
    }
    lua_pushliteral(lua, "12");
    lua_newtable(lua);
    lua_pushlightuserdata(lua, &probe);
    for (const std::size_t size : {0, 1, 7, 88, 4096}) lua_newuserdata(lua, size);
    lua_newthread(lua);
    lua_pushcfunction(lua, &Compare);
    lua_pushvalue(lua, compare);
    ran = ran && lua_pcall(lua, lua_gettop(lua) - compare - 1, 0, 0) == 0;

    // From a script, by a call and by a tail call.
    ran = ran && luaL_loadstring(lua,
                                 "local compare, value = ... compare(value, 1, compare) "
                                 "return compare(compare, value, compare)") == 0;
    lua_pushvalue(lua, compare);
    lua_newuserdata(lua, 24);
    ran = ran && lua_pcall(lua, 2, 0, 0) == 0;

    // In a coroutine, whose stack is its own.
    lua_State* thread = lua_newthread(lua);
    lua_pushvalue(lua, compare);
    lua_newuserdata(lua, 16);
    lua_pushvalue(lua, compare);
    lua_xmove(lua, thread, 3);
    ran = ran && lua_resume(thread, 2) == 0;

    lua_close(lua);
    checked = true;
    s_holds.store(ran && probe.calls == 4 && !probe.differs, std::memory_order_relaxed);
}

int ValueLayout::Compare(lua_State* lua) {
    Probe& probe = ProbeOf(lua);
    ++probe.calls;
    const auto differs = [&] {
        probe.differs = true;
        return 0;
    };

    // No slot is read before the two ends of the frame agree with its count.
    const int count = lua_gettop(lua);
    const auto base = reinterpret_cast<std::uintptr_t>(Base(lua));
    const auto top = reinterpret_cast<std::uintptr_t>(Top(lua));
    if (count < 1 || base == 0 || base % alignof(Value) != 0 || top < base || top - base != count * sizeof(Value)) {
        return differs();
    }
    const Value* slots = Base(lua);

    // An object's header is read only once its address has given the library's payload.
    for (int index = 1; index <= count; ++index) {
        const Value value = slots[index - 1];
        const bool number = lua_type(lua, index) == LUA_TNUMBER;
        const double given = lua_tonumber(lua, index);
        if (IsNumber(value) != number || (number && std::memcmp(&value, &given, sizeof(value)) != 0)) return differs();
        const bool full = lua_type(lua, index) == LUA_TUSERDATA;
        if (IsUserdata(value) != full) return differs();
        if (full && (Payload(value) != lua_touserdata(lua, index) ||
                     Load32(Object(value) + kLengthAt) != lua_objlen(lua, index))) {
            return differs();
        }
    }

    // The function is also the last argument, and its upvalue is read once the function is known to be this one.
    const Value function = slots[kFunctionSlot];
    if (Tag(function) != kFunctionTag || Object(function) != lua_topointer(lua, count) ||
        lua_tocfunction(lua, count) != &Compare) {
        return differs();
    }
    lua_CFunction host;
    std::memcpy(&host, Object(function) + kHostFunctionAt, sizeof(host));
    if (host != &Compare) return differs();
    const Value upvalue = Load(Object(function) + kUpvaluesAt);
    if (!IsUserdata(upvalue) || Payload(upvalue) != lua_touserdata(lua, lua_upvalueindex(1))) return differs();
    return 0;
}

}  // namespace rivod::script
