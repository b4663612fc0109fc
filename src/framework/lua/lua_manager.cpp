#include "framework/lua/lua_manager.h"

#include "framework/helpers/util.h"
#include "framework/lua/lua_loader.h"
#include "framework/ports.h"
#include "framework/storage/script_files.h"
#include "script/sandbox/limits.h"
#include "script/script_looper.h"

namespace rivod::HostFramework {
namespace {

std::string ClientConstants() {
    LaunchSwitches* launch = engine::Port<LaunchSwitches>::Find();
    std::string chunk = "MODULE_GAMECLIENT = true\n";
    chunk += launch && launch->GMViewFlag() == 1 ? "GM_GAMECLIENT = true\n" : "GM_GAMECLIENT = false\n";
    if (launch && launch->IsOpenInternalPay()) chunk += "INTERNAL_PAY = true\n";
    return chunk + "GAMECLIENT_OVERSEA = false\nGAMECLIENT_ANALYTICS = true\n";
}

}  // namespace

RIVOD_COMPONENT(LuaManager, "HostFramework.LuaManager");

engine::Handle<LuaManager> LuaManager::Current() {
    return facade().GetManager<LuaManager>(ManagerName::Lua);
}

void LuaManager::LogScriptTrace(base::LogLevel level) {
    const engine::Handle<LuaManager> lua = Current();
    if (!lua) return;
    const bool error = level == base::LogLevel::Error;
    base::Guarded(
        [&] { lua->DoString(error ? "Debug.LogError(debug.traceback())" : "Debug.LogWarning(debug.traceback())"); });
}

void LuaManager::InitStart() {
    // Each start has a machine of its own, so no script limit would end a main script that starts itself.
    if (m_halted) throw base::Error("the game's scripts were stopped, and are started no more");
    if (std::exchange(m_starting, true)) throw base::Error("InitStart was called while the scripts are starting");
    try {
        StartMachine();
    } catch (...) {
        m_starting = false;
        throw;
    }
    m_starting = false;
}

void LuaManager::StartMachine() {
    Close();
    const auto lua = m_lua = std::make_shared<ScriptState>();
    // Scripts come from file servers: a call that never returns or grows without end must not take the client along.
    script::SetLimits(*lua, engine::Service<script::ScriptLimits>());
    lua->SetHaltHandler([self = engine::Handle<LuaManager>(this)](const std::string& reason) {
        if (self) self->Halt(reason);
    });
    LuaLoader loader;
    loader.AddSearchPath(Util::DataPath() + "lua");
    lua->SetFileReader([loader](std::string_view name) { return loader.ReadFile(name); });
    lua->SetFileRule(ScriptFileRule());
    lua->SetDiskQuota(ScriptDiskQuota());
    lua->OpenNativeLibraries();
    if (auto* bindings = engine::Port<ScriptBindings>::Find()) bindings->Bind(*lua);
    script::RegisterWaitFunctions(*lua, this);
    lua->Start();
    StartMain(*lua);
    StartLooper(*lua);
}

void LuaManager::StartMain(ScriptState& lua) {
    lua.DoString(ClientConstants());
    lua.DoFile("Main.lua");
    const ScriptFunctionRef main = lua.GetFunction("Main");
    if (!main) throw base::Error("Main.lua defines no function Main");
    main.Call();
}

void LuaManager::StartLooper(ScriptState& lua) {
    m_loop = Object()->GetOrAddComponent<script::ScriptLooper>();
    m_loop->SetState(lua);
}

void LuaManager::Close() {
    // At once, or a machine started in this frame would take over a looper that is about to go.
    engine::DestroyImmediate(std::exchange(m_loop, nullptr));
    if (const auto lua = std::exchange(m_lua, nullptr)) lua->Close();
    StopAllRoutines();
}

void LuaManager::Halt(const std::string& reason) {
    base::LogError("the game's scripts were stopped, and the client calls them no more: {0}", reason);
    m_halted = true;
    // The machine has closed itself, and every reference into it is released, so nothing here runs a script.
    engine::Destroy(std::exchange(m_loop, nullptr));
    m_profiler = nullptr;
    m_lua = nullptr;
    StopAllRoutines();
    // Nothing of the world that they ran in is patched back: it ends with this frame, and the client's box is built
    // in a fresh one. Not here, inside the call that was stopped, which may be the interface's own.
    if (auto* interface = engine::Port<GameInterface>::Find()) interface->ShowScriptsStopped();
}

void LuaManager::DoFile(std::string_view name) {
    RequireState()->DoFile(name);
}

void LuaManager::Require(std::string_view name) {
    RequireState()->Require(name);
}

void LuaManager::DoString(std::string_view text) {
    if (const auto lua = m_lua) lua->DoString(text);
}

ScriptResults LuaManager::CallFunction(std::string_view name, std::span<const script::Variant> arguments) {
    const auto lua = m_lua;
    ScriptResults results;
    if (!lua) return results;
    base::Guarded([&] {
        if (const ScriptFunctionRef function = lua->GetFunction(name)) results = function.CallList(arguments);
    });
    return results;
}

void LuaManager::LuaGC() {
    if (const auto lua = m_lua) lua->CollectGarbage();
}

void LuaManager::AttachProfiler() {
    if (m_profiler) return;
    m_profiler = RequireState()->Require("HostEngine.Profiler").AsTable();
    m_profiler.Function("start").Call(m_profiler);
}

void LuaManager::DetachProfiler() {
    if (const ScriptTableRef profiler = std::exchange(m_profiler, nullptr)) profiler.Function("stop").Call(profiler);
}

std::shared_ptr<ScriptState> LuaManager::RequireState() const {
    if (!m_lua) throw base::Error("the scripts are not running");
    return m_lua;
}

}  // namespace rivod::HostFramework
