#include <lua.hpp>

#include "base/log.h"
#include "binding/binding.h"
#include "script/machine/machine.h"
#include "support/figures.h"

using namespace rivod;

namespace {

constexpr int kCalls = 100'000;

struct Counter : engine::Component {
    void Add(float amount) { total += amount; }
    float total = 0;
};

struct DerivedCounter : Counter {};

int AddByHand(lua_State* lua) {
    *static_cast<float*>(luaL_checkudata(lua, 1, "ByHand")) += static_cast<float>(luaL_checknumber(lua, 2));
    return 0;
}

void MakeObjectByHand(lua_State* lua) {
    *static_cast<float*>(lua_newuserdata(lua, sizeof(float))) = 0;
    luaL_newmetatable(lua, "ByHand");
    lua_newtable(lua);
    lua_pushcfunction(lua, AddByHand);
    lua_setfield(lua, -2, "Add");
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    lua_setglobal(lua, "byHand");
}

ScriptFunctionRef Loop(ScriptState& state, std::string_view object, std::string_view statement) {
    const std::string chunk =
        base::Format("local o = {0} return function() for i = 1, {1} do {2} end end", object, kCalls, statement);
    return state.DoString(chunk).at(0).AsFunction();
}

double SecondsEach(const ScriptFunctionRef& loop) {
    return bench::Seconds([&] { loop.Call(); }) / kCalls;
}

/// By the host and by Lua together, in a loop that has run before.
double AllocationsEach(const ScriptFunctionRef& loop, lua_State* lua) {
    struct Counting {
        lua_Alloc inner;
        void* innerData;
        std::int64_t count;
    } counting{};
    counting.inner = lua_getallocf(lua, &counting.innerData);
    lua_setallocf(
        lua,
        [](void* data, void* block, std::size_t oldSize, std::size_t size) {
            auto& own = *static_cast<Counting*>(data);
            own.count += size > oldSize;
            return own.inner(own.innerData, block, oldSize, size);
        },
        &counting);
    const std::int64_t ofHost = bench::Allocations([&] { loop.Call(); });
    lua_setallocf(lua, counting.inner, counting.innerData);
    return static_cast<double>(ofHost + counting.count) / kCalls;
}

void MeasureCallsIntoTheHost(ScriptState& state, lua_State* lua) {
    script::Class<Counter, engine::Component>(state, "Counter")
        .Function<&Counter::Add>("Add")
        .Field<&Counter::total>("total");
    script::Class<DerivedCounter, Counter>(state, "DerivedCounter");
    state.Globals().Set("own", engine::SceneObject::Create()->AddComponent<Counter>());
    state.Globals().Set("derived", engine::SceneObject::Create()->AddComponent<DerivedCounter>());
    MakeObjectByHand(lua);

    const double byHand = SecondsEach(Loop(state, "byHand", "o:Add(1)"));
    const ScriptFunctionRef call = Loop(state, "own", "o:Add(1)");
    const ScriptFunctionRef read = Loop(state, "own", "local total = o.total");
    bench::ReportRatio("method call from Lua", SecondsEach(call), "luaL_checkudata", byHand, 1.5);
    bench::ReportRatio("inherited method call", SecondsEach(Loop(state, "derived", "o:Add(1)")), "luaL_checkudata",
                       byHand, 1.5);
    bench::ReportRatio("variable read from Lua", SecondsEach(read), "luaL_checkudata", byHand, 2);
    bench::ReportLimit("allocations of a call and a read", AllocationsEach(call, lua) + AllocationsEach(read, lua), 0);
}

void MeasureCallsIntoScripts(ScriptState& state, lua_State* lua) {
    const ScriptFunctionRef function =
        state.DoString("local sum = 0 return function(n) sum = sum + n end").at(0).AsFunction();
    const int number = function.Slot()->number;
    const double byHand = bench::Seconds([&] {
        for (int i = 0; i < kCalls; ++i) {
            lua_rawgeti(lua, LUA_REGISTRYINDEX, number);
            lua_pushnumber(lua, i);
            lua_pcall(lua, 1, 0, 0);
        }
    });
    const double held = bench::Seconds([&] {
        for (int i = 0; i < kCalls; ++i) function.Call(i);
    });
    bench::ReportRatio("call of a held script function", held / kCalls, "lua_rawgeti + lua_pcall", byHand / kCalls,
                       1.5);
}

}  // namespace

int main() {
    base::SetLogToConsole(false);
    const engine::Runtime runtime;
    ScriptState state;
    lua_State* lua = state.GetMachine().Lua();
    MeasureCallsIntoTheHost(state, lua);
    MeasureCallsIntoScripts(state, lua);

    const double bound = bench::Seconds([] {
        ScriptState fresh;
        binding::LuaBinder::Bind(fresh);
    });
    bench::ReportLimit("new machine, binding run and close", bound * 1000, 5, "ms");
}
