/*
 * Compares the binding's calls between Lua and the host with the same calls written by hand
 * against the Lua C API. One direction runs Lua loops over bound objects and over handmade
 * userdata; the other calls a held script function from C++ beside a bare registry lookup and
 * lua_pcall. Both directions use one machine, which gets its memory limit before anything is bound
 * or run in it. A last figure times a fresh machine from creation through binding to close.
 */
#include <lua.hpp>

#include <benchmark/benchmark.h>

#include <cstring>

#include "base/log.h"
#include "binding/binding.h"
#include "engine/core/process_memory.h"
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

// The float lives inside the userdata itself, so the work is two argument checks and an addition.
// A wrong type raises a Lua error from the check, before the sum is touched.
int AddByHand(lua_State* lua) {
    *static_cast<float*>(luaL_checkudata(lua, 1, "ByHand")) += static_cast<float>(luaL_checknumber(lua, 2));
    return 0;
}

/// The field `total` of a counter that the userdata points to, and nothing else.
int IndexByHand(lua_State* lua) {
    Counter* const counter = *static_cast<Counter**>(luaL_checkudata(lua, 1, "ReadByHand"));
    const char* const key = luaL_checkstring(lua, 2);
    // luaL_error doesn't come back; the return is there for the form of a C function.
    if (std::strcmp(key, "total") != 0) return luaL_error(lua, "no field %s", key);
    lua_pushnumber(lua, counter->total);
    return 1;
}

// The userdata holds a bare pointer and doesn't own the counter, so the counter has to outlive the
// use of `readByHand`. Filling in the metatable and setting the global take off all that was
// pushed, which leaves the stack as it was.
void MakeReaderByHand(lua_State* lua, Counter* counter) {
    *static_cast<Counter**>(lua_newuserdata(lua, sizeof(Counter*))) = counter;
    luaL_newmetatable(lua, "ReadByHand");
    lua_pushcfunction(lua, IndexByHand);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    lua_setglobal(lua, "readByHand");
}

// Here `__index` is a table, so Lua finds `Add` without a call into C; the reader above needs a
// function since it computes its answer. The stack grows to userdata, metatable, method table and
// function, and the four calls at the end take them off one by one.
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

// The object is looked up once, when the chunk runs, and the returned function keeps it as an
// upvalue, so no global lookup weighs on the calls. `own` with `o:Add(1)` gives a loop of 100,000
// such calls around `local o = own`. The global must therefore be set before this is called, or
// the loop captures nil.
ScriptFunctionRef Loop(ScriptState& state, std::string_view object, std::string_view statement) {
    const std::string chunk =
        base::Format("local o = {0} return function() for i = 1, {1} do {2} end end", object, kCalls, statement);
    return state.DoString(chunk).at(0).AsFunction();
}

/// Two loops of Lua calls, side by side in the same machine.
void CompareLoops(std::string_view figure, const ScriptFunctionRef& loop, std::string_view baseline,
                  const ScriptFunctionRef& baselineLoop, double limit) {
    bench::Compare(
        {.figure = figure, .baseline = baseline, .limit = limit, .instructions = true, .each = kCalls},
        [&] { loop.Call(); }, [&] { baselineLoop.Call(); });
}

/// By the host and by Lua together, in a loop that has run before.
double AllocationsEach(const ScriptFunctionRef& loop, lua_State* lua) {
    struct Counting {
        lua_Alloc inner;
        void* innerData;
        std::int64_t count;
    } counting{};
    // Requests are passed on to the machine's own allocator, so blocks made before, during and
    // after the count all belong to the same one.
    counting.inner = lua_getallocf(lua, &counting.innerData);
    lua_setallocf(
        lua,
        [](void* data, void* block, std::size_t oldSize, std::size_t size) {
            auto& own = *static_cast<Counting*>(data);
            // Counts requests that grow a block: 32 to 64 bytes adds one, while a shrink, or a
            // free with its new size of 0, adds nothing.
            own.count += size > oldSize;
            return own.inner(own.innerData, block, oldSize, size);
        },
        &counting);
    const std::int64_t ofHost = bench::Allocations([&] { loop.Call(); });
    // `counting` lives in this stack frame, so the machine must have its own allocator back before
    // the function returns.
    lua_setallocf(lua, counting.inner, counting.innerData);
    return static_cast<double>(ofHost + counting.count) / kCalls;
}

void MeasureCallsIntoTheHost(ScriptState& state, lua_State* lua) {
    script::Class<Counter, engine::Component>(state, "Counter")
        .Function<&Counter::Add>("Add")
        .Field<&Counter::total>("total");
    // Registers no members of its own, so `Add` on a derived object has to be found through
    // Counter.
    script::Class<DerivedCounter, Counter>(state, "DerivedCounter");
    const auto own = engine::SceneObject::Create()->AddComponent<Counter>();
    state.Globals().Set("own", own);
    state.Globals().Set("derived", engine::SceneObject::Create()->AddComponent<DerivedCounter>());
    MakeObjectByHand(lua);
    // The handmade reader points at the same component as `own`, so both read loops fetch the same
    // field.
    MakeReaderByHand(lua, own.Get());

    const ScriptFunctionRef byHand = Loop(state, "byHand", "o:Add(1)");
    const ScriptFunctionRef call = Loop(state, "own", "o:Add(1)");
    const ScriptFunctionRef read = Loop(state, "own", "local total = o.total");
    CompareLoops("method call from Lua", call, "luaL_checkudata", byHand, 1.4);
    CompareLoops("inherited method call", Loop(state, "derived", "o:Add(1)"), "luaL_checkudata", byHand, 1.4);
    CompareLoops("variable read from Lua", read, "an __index function that reads the field",
                 Loop(state, "readByHand", "local total = o.total"), 2);
    // Both loops ran in the comparisons above, so what a first run allocates isn't counted here.
    bench::ReportLimit("allocations of a call and a read", AllocationsEach(call, lua) + AllocationsEach(read, lua), 0);
    // What the memory ceiling adds to each call from a script: its check before the call and its scope around it.
    bench::Compare(
        {.figure = "the memory ceiling's check of a call",
         .baseline = "luaL_checkudata",
         .instructions = true,
         .each = kCalls},
        [] {
            for (int i = 0; i < kCalls; ++i) {
                bool fits = engine::ProcessMemory::Begins();
                // Ends with each turn of the loop, so entering and leaving the scope are both
                // measured. DoNotOptimize below keeps the check's result in use.
                const engine::ProcessMemory::ScriptCall call;
                benchmark::DoNotOptimize(fits);
            }
        },
        [&] { byHand.Call(); });
}

void MeasureCallsIntoScripts(ScriptState& state, lua_State* lua) {
    const ScriptFunctionRef function =
        state.DoString("local sum = 0 return function(n) sum = sum + n end").at(0).AsFunction();
    // The registry entry belongs to `function`, which outlives both loops, so its number can be
    // read once and used in each raw call.
    const int number = function.Slot()->number;
    bench::Compare(
        {.figure = "call of a held script function",
         .baseline = "lua_rawgeti + lua_pcall",
         .limit = 1.5,
         .instructions = true,
         .each = kCalls},
        [&] {
            for (int i = 0; i < kCalls; ++i) function.Call(i);
        },
        [&] {
            for (int i = 0; i < kCalls; ++i) {
                lua_rawgeti(lua, LUA_REGISTRYINDEX, number);
                lua_pushnumber(lua, i);
                // Takes off the function and its argument and leaves no result, so the stack
                // doesn't grow over the 100,000 calls.
                lua_pcall(lua, 1, 0, 0);
            }
        });
}

}  // namespace

int main() {
    base::SetLogToConsole(false);
    const engine::Runtime runtime;
    ScriptState state;
    // As the client runs its scripts: under a ceiling, which also starts the reading of the process.
    script::SetLimits(state, {.processBytes = std::size_t{2048} << 20});
    lua_State* lua = state.GetMachine().Lua();
    MeasureCallsIntoTheHost(state, lua);
    MeasureCallsIntoScripts(state, lua);

    // `fresh` dies at the end of the lambda, which puts the closing of the machine inside the
    // measured time.
    const double bound = bench::Seconds([] {
        ScriptState fresh;
        binding::LuaBinder::Bind(fresh);
    });
    bench::ReportLimit("new machine, binding run and close", bound * 1000, 5, "ms");
}
