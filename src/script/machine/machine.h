#pragma once

#include <functional>
#include <lua.hpp>
#include <map>
#include <string_view>

#include "base/files.h"
#include "engine/core/host_memory.h"
#include "engine/core/process_memory.h"

#include "script/lua_views.h"
#include "script/machine/adapters.h"
#include "script/machine/classes.h"
#include "script/machine/value_layout.h"
#include "script/sandbox/c_stack.h"
#include "script/sandbox/limits.h"
#include "script/sandbox/sandbox.h"
#include "script/script_state.h"

namespace rivod::script {

/// Pops the value on top into the table at the negative index `table`, past any metatable.
void RawSetField(lua_State* lua, int table, std::string_view name);
/// A registry reference to a new table with weak values.
int NewWeakTable(lua_State* lua);

/// The Lua state behind a ScriptState. It owns itself: once closed, it goes when nothing is running in it.
class Machine {
public:
    /// Keeps the machine in being while the host works on its stack, and restores the stack's height.
    class Scope {
    public:
        explicit Scope(Machine& machine) : m_machine(machine), m_lua(machine.Lua()), m_top(lua_gettop(m_lua)) {
            machine.Enter();
        }
        ~Scope() {
            lua_settop(m_lua, m_top);
            m_machine.Leave();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        lua_State* Lua() const { return m_lua; }

    private:
        Machine& m_machine;
        lua_State* m_lua;
        int m_top;
    };

    /// Where the error handler lies on the main stack, which holds nothing else between calls.
    static constexpr int kRestingHandler = 1;
    /// Every call from the host takes C stack, and LuaJIT sets no limit of its own.
    static constexpr int kMaxDepth = 200;

    Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    /// Releases every reference. The machine must not be touched afterwards, except by calls that are running.
    void Close();

    /// The thread whose call into the host is innermost, else the main one.
    lua_State* Lua() const { return m_current; }
    int Depth() const { return m_depth; }
    void Enter() {
        if (m_depth++ == 0) limits.Began();
    }
    void Leave() {
        if (m_depth == 1) {
            const bool halt = limits.Ended();
            if (!m_finalized.empty()) [[unlikely]]
                ReleaseFinalized();
            if (halt) [[unlikely]]
                Halt();
        }
        if (--m_depth == 0 && m_closed) Dispose();
    }

    /// Runs the host's side of a call from a script, within the call's deadline; a host error becomes a script error.
    /// A finalizer, which runs wherever the collector does, skips the check of the C stack: it calls no script, and an
    /// error raised in it would surface at the allocation that ran the collector, outside any protected call.
    ///
    /// Past the process's memory ceiling and the room to let go beside it, the call is refused before it begins, once
    /// the scripts' garbage has been collected; within that room it begins, so that a script that was refused can
    /// still destroy and unload what it holds. Inside the call, only the host's doors that weigh what they make refuse
    /// memory (a finalizer's never), before they change anything, and they run no script code: the scripts' garbage
    /// is collected once the refused call's work has unwound, so that a script that tries again finds its room.
    /// What the finalizers let go of while the host works is let go of here too, once the work has returned.
    template <bool kChecksCStack = true, class Work>
    int Serve(lua_State* lua, Work&& work) {
        if constexpr (kChecksCStack) {
            CheckCStack(lua);
            if (!engine::ProcessMemory::Begins() && !MakeRoom()) {
                limits.NoteCeilingRefusal();
                lua_pushstring(lua, engine::ProcessMemory::NotEnoughMemory().what());
                return lua_error(lua);
            }
        }
        int results = -1;
        bool refused = false;
        try {
            const engine::ProcessMemory::ScriptCall call(kChecksCStack);
            const engine::HostMemory::Charging charging(kChecksCStack, &refused);
            const engine::CallDeadline::Scope deadline(limits.Deadline());
            const Limits::Serving serving(limits);
            const Running running(*this, lua);
            Stack stack(*this, lua);
            results = work(stack);
        } catch (const std::bad_alloc&) {
            if constexpr (kChecksCStack) {
                MakeRoom();
                limits.NoteCeilingRefusal();
                refused = false;
            }
            lua_pushstring(lua, engine::ProcessMemory::NotEnoughMemory().what());
        } catch (const std::exception& error) {
            lua_pushstring(lua, error.what());
        }
        if (refused || !m_finalized.empty()) [[unlikely]]
            Served(refused);
        return results >= 0 ? results : lua_error(lua);
    }

    /// Called once, when the limits stop the machine's scripts as a whole: the machine has just closed itself, so no
    /// script runs in it again, and it goes once its outermost call has returned. With the reason.
    std::function<void(const std::string&)> halted;

    /// Null for a value that is no host object or enumeration value.
    Box* ToBox(lua_State* lua, int index) const {
        auto* box = static_cast<Box*>(ValueLayout::UserdataOfSize(lua, index, sizeof(Box)));
        return box && box->machine == this ? box : nullptr;
    }

    /// All references to one value share a slot. None for nil, and once closed.
    ScriptRef Hold(lua_State* lua, int index);
    void Forget(const RefSlot& slot);
    /// Marks the function of that identity as dropped, unless it is a helper or nothing holds it; gives whether it did.
    bool Drop(const void* identity);

    /// Compiles a chunk and pushes it. Throws Error for bad syntax.
    static void Load(lua_State* lua, std::string_view text, std::string_view chunkName);
    /// Runs a built-in module, which gets the table of helpers as its argument.
    void RunModule(std::string_view text, std::string_view name);
    void PushHelper(lua_State* lua, const char* name) const;
    /// Pops the value on top into the table of helpers.
    void SetHelper(lua_State* lua, const char* name) const;
    void SetHelper(const char* name, int (*function)(Stack&));
    ScriptFunctionRef Helper(const char* name);
    void PushErrorHandler(lua_State* lua) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, m_errorHandler); }

    /// What a machine keeps for one kind of value table, as registry references.
    struct RecordTables {
        int metatable = 0;
        const void* identity = nullptr;
    };

    Limits limits;
    Classes classes{*this};
    Adapters adapters;
    ScriptState::FileReader fileReader;
    /// What the stand-ins of the standard libraries go by.
    Sandbox sandbox;
    std::array<RecordTables, static_cast<int>(Record::Count)> records;
    /// A registry reference to the weak table that gives each entity one Lua value.
    int entityValues = 0;
    /// What scripts were charged for the entries that they put in the host's lists and dictionaries, by the
    /// collection's address, until its value goes or it is grown again.
    std::unordered_map<const void*, engine::HostMemory::Charge> collectionCharges;

    /// A finalizer's: the collected value held `object`. Where a script ran the collector (`scriptRuns`, as the
    /// finalizer found it), it is let go of now; while the host works it waits, with its collection's charge, until
    /// the host's work has returned, so that a collection that runs inside the host's work (at any allocation of the
    /// machine's) changes nothing that the host holds.
    void Finalized(HostObject object, bool scriptRuns);

private:
    struct Running {
        Running(Machine& machine, lua_State* lua) : machine(machine), outer(std::exchange(machine.m_current, lua)) {}
        ~Running() { machine.m_current = outer; }

        Machine& machine;
        lua_State* outer;
    };

    ~Machine() = default;
    void Dispose();
    /// Closes the machine at the end of its outermost call, when its limits have stopped its scripts as a whole.
    void Halt() noexcept;
    /// After a call that a door refused or while finalizers had left something: collects the scripts' garbage for
    /// the refusal and lets go of what the finalizers left, where a script runs; elsewhere leaves both to the end of
    /// the host's outermost call.
    void Served(bool refused);
    /// Lets go of what the finalizers left while the host worked.
    void ReleaseFinalized();
    /// Collects the scripts' garbage and gives free memory back, unless nothing was allocated since the last time
    /// this found no room; then tells whether a call fits under the process's ceiling.
    bool MakeRoom();

    lua_State* m_main;
    lua_State* m_current;
    int m_depth = 0;
    bool m_closed = false;
    int m_errorHandler = 0;
    int m_helpers = 0;
    std::unordered_map<const void*, std::weak_ptr<RefSlot>> m_slots;
    std::map<std::string, FunctionRecord> m_nativeHelpers;
    /// What the machine held after a collection that left no room under the ceiling.
    std::size_t m_heldWhenFull = SIZE_MAX;
    /// What the finalizers let go of while the host worked: the collections' addresses, whose charges go too, and
    /// the objects.
    std::vector<std::pair<const void*, HostObject>> m_finalized;
    /// What the machine and the host budget held after the collection that followed the latest refusal of the budget.
    std::pair<std::size_t, std::size_t> m_heldAfterRefusal{SIZE_MAX, SIZE_MAX};
};

}  // namespace rivod::script
