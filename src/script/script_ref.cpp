#include "base/log.h"
#include "script/machine/machine.h"

namespace rivod::script {
namespace {

/// Lua promises this much room to every call.
constexpr std::size_t kFreeSlots = LUA_MINSTACK / 2;

[[noreturn, gnu::noinline]] void ThrowAbsent(std::string_view kind) {
    throw base::Error("the script {0} is absent or has been released", kind);
}

inline Machine& MachineOf(const ScriptRef& reference, std::string_view kind) {
    const RefSlot* slot = reference.Slot();
    if (!slot) ThrowAbsent(kind);
    return *slot->machine;
}

[[gnu::noinline]] void MakeRoom(Machine& machine, std::size_t argumentCount) {
    if (!lua_checkstack(machine.Lua(), static_cast<int>(argumentCount + kFreeSlots))) {
        throw base::Error("stack overflow: {0} arguments are too many", argumentCount);
    }
}

inline Machine& MachineForCall(const ScriptRef& function, std::size_t argumentCount) {
    Machine& machine = MachineOf(function, "function");
    if (machine.Depth() >= Machine::kMaxDepth) throw base::Error("stack overflow: calls into scripts nest too deeply");
    if (CStackLow()) throw base::Error("C stack overflow");
    if (argumentCount > kFreeSlots) MakeRoom(machine, argumentCount);
    return machine;
}

}  // namespace

ScriptCall::ScriptCall(const ScriptRef& function, std::size_t argumentCount)
    : Stack(MachineForCall(function, argumentCount), nullptr) {
    m_lua = m_machine.Lua();
    m_callsScript = true;
    if (m_machine.Depth() == 0) {
        m_base = m_handler = Machine::kRestingHandler;
    } else {
        m_base = lua_gettop(m_lua);
        m_handler = m_base + 1;
        m_machine.PushErrorHandler(m_lua);
    }
    const RefSlot& slot = *function.Slot();
    m_function = slot.identity;
    if (slot.dropped) [[unlikely]] {
        lua_pushcfunction(m_lua, [](lua_State*) { return 0; });
    } else {
        lua_rawgeti(m_lua, LUA_REGISTRYINDEX, slot.number);
    }
    m_machine.Enter();
}

void ScriptCall::Finish() {
    lua_settop(m_lua, m_base);
    m_machine.Leave();
}

int ScriptCall::ArgumentsOnStack() const {
    return lua_gettop(m_lua) - m_handler - 1;
}

void ScriptCall::Fail() {
    const bool timedOut = m_machine.limits.TimedOut();
    // Past the limit the error may have been raised inside the host's own use of the stack (a helper that it calls
    // while it serves a script), whose frames restore the stack's height as the error unwinds them and so leave
    // another value where the error was: it is the time limit's, whatever value arrives.
    std::string_view message = lua_isstring(m_lua, -1) ? ToView(m_lua, -1) : "the script failed";
    if (timedOut && message.find(m_machine.limits.TimeLimitMessage()) == message.npos) {
        message = m_machine.limits.TimeLimitMessage();
    }
    if (!timedOut) throw base::Error("{0}", message);
    m_machine.limits.NoteTimeStop();
    if (m_handler == Machine::kRestingHandler && m_machine.limits.Skipping())
        throw TimeLimitError(message, false, true);
    // Only the outermost call had the time to itself; an inner one was stopped for the time of the one around it.
    if (m_handler != Machine::kRestingHandler || !m_machine.Drop(m_function)) throw TimeLimitError(message, false);
    throw TimeLimitError(
        base::Format("the time limit stopped a script function, which the host calls no more: {0}", message), true);
}

inline void ScriptCall::RunKeeping(int arguments, int results) {
    const Limits::Protected protect(m_machine.limits);
    if (lua_pcall(m_lua, arguments, results, m_handler) != 0) Fail();
}

void ScriptCall::Run(int arguments) {
    RunKeeping(arguments, 0);
    // Without results the stack is back at the handler, which is the base when the call nests in none.
    if (m_base != m_handler) lua_settop(m_lua, m_base);
    m_finished = true;
    m_machine.Leave();
}

int ScriptCall::RunForResults(int arguments) {
    RunKeeping(arguments, LUA_MULTRET);
    return m_handler + 1;
}

bool LogDropped(const TimeLimitError& error) {
    if (!error.Dropped()) return false;
    base::LogError("{0}", error.what());
    return true;
}

std::vector<Variant> ScriptFunctionRef::CallList(std::span<const Variant> arguments) const {
    ScriptCall call(*this, arguments.size());
    for (const Variant& argument : arguments) call.PushVariant(argument);
    return Convert<std::span<const Variant>>::Read(call, call.RunForResults(static_cast<int>(arguments.size())));
}

Variant ScriptTableRef::Get(const Variant& key) const {
    return MachineOf(*this, "table").Helper("Get").Call<Variant>(*this, key);
}

void ScriptTableRef::Set(const Variant& key, const Variant& value) const {
    MachineOf(*this, "table").Helper("Set").Call(*this, key, value);
}

ScriptFunctionRef ScriptTableRef::Function(std::string_view name) const {
    return Get(name).AsFunction();
}

std::vector<std::pair<Variant, Variant>> ScriptTableRef::Entries() const {
    if (!*this) return {};
    const Machine::Scope scope(*Slot()->machine);
    lua_State* lua = scope.Lua();
    Stack stack(*Slot()->machine, lua);
    stack.PushRef(*this);
    const int table = stack.Count();
    std::vector<std::pair<Variant, Variant>> entries;
    for (lua_pushnil(lua); lua_next(lua, table); lua_pop(lua, 1)) {
        entries.emplace_back(stack.ReadVariant(table + 1), stack.ReadVariant(table + 2));
    }
    return entries;
}

std::vector<Variant> ScriptTableRef::Sequence() const {
    if (!*this) return {};
    const Machine::Scope scope(*Slot()->machine);
    Stack stack(*Slot()->machine, scope.Lua());
    stack.PushRef(*this);
    return Convert<std::vector<Variant>>::Read(stack, stack.Count());
}

}  // namespace rivod::script
