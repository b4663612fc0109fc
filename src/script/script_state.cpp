/*
 * Owns one script machine and forwards the host's calls to it. The constructor binds the root
 * classes, runs the core module, locks the machine down, then binds delegates, collections and
 * records; Start runs the beats and profiler modules later. Much of the work is done by helpers
 * that the machine finds by name. Close and a halt both set m_machine to null, after which
 * GetMachine throws.
 */
#include "script/script_state.h"

#include <algorithm>

#include "script/machine/machine.h"
#include "script/sandbox/c_stack.h"
#include "script/sandbox/sandbox.h"
#include "script/types/base_types.h"

extern "C" {
int luaopen_lpeg(lua_State* lua);
int luaopen_socket_core(lua_State* lua);
int luaopen_cjson(lua_State* lua);
int luaopen_cjson_safe(lua_State* lua);
}

namespace rivod::script {
namespace {

constexpr std::string_view kCoreModule =
#include "lua/core.h"
    ;
constexpr std::string_view kBeatsModule =
#include "lua/beats.h"
    ;
constexpr std::string_view kProfilerModule =
#include "lua/profiler.h"
    ;

struct NativeLibrary {
    const char* name;
    /// Null for one that is not built in.
    lua_CFunction open;
};

constexpr NativeLibrary kNativeLibraries[] = {
    {"pb", nullptr},          {"sproto.core", nullptr},
    {"protobuf.c", nullptr},  {"lpeg", luaopen_lpeg},
    {"bit", luaopen_bit},     {"socket.core", luaopen_socket_core},
    {"cjson", luaopen_cjson}, {"cjson.safe", luaopen_cjson_safe},
};

/// (name) gives the script of that name compiled, or nothing.
int LoadScript(Stack& stack) {
    const std::string_view name = stack.ReadString(1);
    // A copy, so a reader that calls SetFileReader or closes the state while it runs does not
    // destroy itself under its own call.
    const ScriptState::FileReader reader = stack.GetMachine().fileReader;
    const std::optional<ScriptText> script = reader ? reader(name) : std::nullopt;
    if (!script) return 0;
    // Lua takes a chunk name after "@" as a file name, so an error in "lua_base/Game_C.lua" is
    // reported with that path and its line.
    Machine::Load(stack.Lua(), script->text, base::Format("@{0}", script->place.empty() ? name : script->place));
    return 1;
}

}  // namespace

ScriptState::ScriptState() : m_machine(new Machine) {
    try {
        BindRootClasses(*this);
        m_machine->SetHelper("LoadScript", LoadScript);
        m_machine->RunModule(kCoreModule, "core");
        const Machine::Scope scope(*m_machine);
        LockDown(scope.Lua(), m_machine->sandbox);
        BindDelegates(*this);
        BindCollections(*this);
        BindRecords(*this);
        // The hook holds this, so Close must clear it before the machine goes on without the
        // state.
        m_machine->halted = [this](const std::string& reason) {
            m_machine = nullptr;
            // The handler may let go of this state.
            if (const auto handler = m_onHalt) handler(reason);
        };
    } catch (...) {
        // No destructor runs for a constructor that throws, and m_machine is a plain pointer, so
        // the machine is closed here.
        Close();
        throw;
    }
}

ScriptState::~ScriptState() {
    Close();
}

void ScriptState::Close() {
    if (!m_machine) return;
    m_machine->halted = nullptr;
    // The member is null before the machine's own Close begins, so a call back into this state
    // from there finds it closed, and a nested Close returns at once.
    std::exchange(m_machine, nullptr)->Close();
}

Machine& ScriptState::GetMachine() const {
    if (!m_machine) throw base::Error("the script machine has been closed");
    return *m_machine;
}

void ScriptState::SetFileReader(FileReader reader) {
    GetMachine().fileReader = std::move(reader);
}

void ScriptState::SetFileRule(base::FileRule rule) {
    GetMachine().sandbox.fileRule = std::move(rule);
}

void SetLimits(ScriptState& state, const ScriptLimits& limits) {
    state.GetMachine().limits.Set(limits);
}

void ScriptState::SetDiskQuota(std::shared_ptr<base::DiskQuota> quota) {
    GetMachine().sandbox.diskQuota = std::move(quota);
}

void ScriptState::OpenNativeLibraries() {
    Machine& machine = GetMachine();
    const Machine::Scope scope(machine);
    const ScriptFunctionRef open = machine.Helper("OpenNativeLibrary");
    for (const NativeLibrary& library : kNativeLibraries) {
        library.open ? lua_pushcfunction(scope.Lua(), library.open) : lua_pushnil(scope.Lua());
        open.Call(library.name, ScriptFunctionRef(machine.Hold(scope.Lua(), -1)));
    }
    GuardNativeLibraries(scope.Lua());
    LockDownNativeLibraries(scope.Lua(), machine.sandbox);
}

void ScriptState::Start() {
    GetMachine().RunModule(kBeatsModule, "beats");
    // Asks GetMachine anew, since the beats module may have closed the state, and then this
    // throws.
    GetMachine().RunModule(kProfilerModule, "profiler");
    const Machine::Scope scope(GetMachine());
    WithdrawProfiler(scope.Lua());
}

std::vector<Variant> ScriptState::DoString(std::string_view text, std::string_view chunkName) {
    const Machine::Scope scope(GetMachine());
    Machine& machine = *m_machine;
    // After "=" Lua shows the name as it stands: an error in the first line of the default chunk
    // starts with "LuaState:1:".
    Machine::Load(scope.Lua(), text, base::Format("={0}", chunkName));
    return ScriptFunctionRef(machine.Hold(scope.Lua(), -1)).CallList({});
}

std::vector<Variant> ScriptState::DoFile(std::string_view name) {
    const Variant arguments[] = {name};
    return GetMachine().Helper("DoFile").CallList(arguments);
}

Variant ScriptState::Require(std::string_view name) {
    return GetMachine().Helper("Require").Call<Variant>(name);
}

Variant ScriptState::Global(std::string_view name) {
    return GetMachine().Helper("Global").Call<Variant>(name);
}

ScriptFunctionRef ScriptState::GetFunction(std::string_view name) {
    return Global(name).AsFunction();
}

ScriptTableRef ScriptState::Globals() {
    // The globals lie at a pseudo-index, so nothing has to be pushed first. GetMachine() is
    // evaluated before the arguments and throws before a null m_machine could be followed.
    return ScriptTableRef(GetMachine().Hold(m_machine->Lua(), LUA_GLOBALSINDEX));
}

ScriptTableRef ScriptState::NewTable() {
    return GetMachine().Helper("NewTable").Call<ScriptTableRef>();
}

void ScriptState::CollectGarbage() {
    GetMachine().Helper("CollectGarbage").Call();
}

void ScriptState::Collect() {
    // A closed state is passed over quietly here, while CollectGarbage throws.
    if (m_machine) m_machine->adapters.Collect();
}

}  // namespace rivod::script
