#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/disk_quota.h"
#include "base/files.h"
#include "script/script_text.h"
#include "script/values.h"

namespace rivod::script {

/// One Lua machine, with the bridge's base types and the standard libraries short of what would let a script run a
/// command, native code or a compiled chunk, end the process, or reach files outside its file folder. It needs a
/// running engine::Runtime.
///
/// A script may close or destroy the state that is running it: every reference into the machine counts as released at
/// once, and the machine is disposed of when its outermost call has returned. Whatever runs scripts throws a script
/// error as base::Error, with a traceback, and also throws once the state is closed.
class ScriptState {
public:
    /// Gives a script, or none. It gets names as DoFile did, and module names with "/" for each ".".
    /// What it throws becomes a script error.
    using FileReader = std::function<std::optional<ScriptText>(std::string_view name)>;

    ScriptState();
    ~ScriptState();
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    /// Runs a last collection step. Closing twice is harmless.
    void Close();
    bool IsOpen() const { return m_machine != nullptr; }

    /// What DoFile, `require`, `dofile` and `loadfile` read through. Without one they find nothing.
    void SetFileReader(FileReader reader);
    /// Which files `io.open`, `io.lines`, `io.input`, `io.output`, `os.remove` and `os.rename` may read and write;
    /// relative names start in its folder. Without one, scripts reach no file.
    void SetFileRule(base::FileRule rule);
    /// What scripts write with those functions is held to the quota: past it, a write, an open that creates a file
    /// and an output file fail as on a full disk. The quota's rule should be the file rule.
    void SetDiskQuota(std::shared_ptr<base::DiskQuota> quota);
    /// Makes lpeg, bit, socket.core, cjson and cjson.safe loaded modules. Requiring pb, sproto.core or protobuf.c
    /// fails with an error that says they are not built in.
    void OpenNativeLibraries();
    /// Called once, with the reason, when the machine's limits stop its scripts as a whole (see ScriptLimits::stops).
    /// The state is closed by then, as if Close had been called, and the machine goes once the call that was running
    /// has returned. It may run inside any call into the scripts, so it should only note what happened.
    void SetHaltHandler(std::function<void(const std::string& reason)> handler) { m_onHalt = std::move(handler); }
    /// Runs the base modules: the beats and the profiler. Call it once the classes are bound.
    void Start();

    /// Each gives the chunk's results.
    std::vector<Variant> DoString(std::string_view text, std::string_view chunkName = "LuaState");
    std::vector<Variant> DoFile(std::string_view name);
    /// Gives the module.
    Variant Require(std::string_view name);

    /// By a dotted name such as "Game.OnInitOK"; nil or none when any part of it is missing.
    Variant Global(std::string_view name);
    ScriptFunctionRef GetFunction(std::string_view name);
    ScriptTableRef Globals();
    ScriptTableRef NewTable();

    /// A full garbage collection.
    void CollectGarbage();
    /// The collection step: gives up the references of callbacks that were removed. The looper runs it every frame.
    void Collect();

    /// For the bridge itself. Throws Error when closed.
    Machine& GetMachine() const;

private:
    Machine* m_machine;
    std::function<void(const std::string&)> m_onHalt;
};

}  // namespace rivod::script

namespace rivod {
using script::ScriptState;
}
