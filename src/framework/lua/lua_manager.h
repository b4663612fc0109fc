#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "framework/facade/manager.h"
#include "script/script_state.h"

namespace rivod::script {
class ScriptLooper;
}

namespace rivod::HostFramework {

/// What a script function returned; nothing when it could not be called, or failed.
using ScriptResults = std::optional<std::vector<script::Variant>>;

/// Owns the client's one Lua machine. A script may call Close and InitStart on the machine that is running it.
/// Each new machine keeps to the limits in engine::Service<script::ScriptLimits>(), which the client sets from its
/// settings; there are none until then.
class LuaManager : public Manager {
public:
    /// The manager registered as "LuaManager"; empty before the start-up.
    static engine::Handle<LuaManager> Current();

    /// Logs where the scripts are, after a fault that one of them caused. Does nothing without a machine.
    static void LogScriptTrace(base::LogLevel level);

    /// Replaces the machine by a new one, binds the host and runs "Main.lua" and its `Main`. Throws Error, and
    /// once the game's scripts have been stopped as a whole.
    void InitStart();
    void Close();
    /// Null before InitStart and after Close.
    std::shared_ptr<ScriptState> State() const { return m_lua; }

    // These throw Error for a script error, and without a machine.
    void DoFile(std::string_view name);
    void Require(std::string_view name);
    /// Does nothing without a machine.
    void DoString(std::string_view text);

    /// Calls a global function by its dotted name. A missing one is passed over in silence; an error is logged.
    ScriptResults CallFunction(std::string_view name, std::span<const script::Variant> arguments = {});

    void LuaGC();
    void AttachProfiler();
    void DetachProfiler();

private:
    void OnDestroy() override { Close(); }

    std::shared_ptr<ScriptState> RequireState() const;
    void StartMachine();
    void StartMain(ScriptState& lua);
    void StartLooper(ScriptState& lua);
    /// The machine's limits stopped the game's scripts as a whole: the client calls them no more, and says so.
    void Halt(const std::string& reason);

    std::shared_ptr<ScriptState> m_lua;
    engine::Handle<script::ScriptLooper> m_loop;
    ScriptTableRef m_profiler;
    bool m_starting = false;
    bool m_halted = false;
};

}  // namespace rivod::HostFramework
