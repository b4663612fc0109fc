#include "script/machine/machine.h"

#include "base/log.h"
#include "script/machine/dispatcher.h"
#include "script/sandbox/c_stack.h"

namespace rivod::script {
namespace {

/// What the host keeps for each script value that it holds: the shared slot and its entry in the index of slots.
constexpr std::size_t kHeldValueBytes = 256;

/// Turns the error value into text with a traceback, unless it comes from an inner call that has added one.
int AddTraceback(lua_State* lua) {
    // A __tostring may call back into the host, which may fail again; once the C stack is low, the value is only named.
    if (!lua_isstring(lua, 1) && (CStackLow() || !(luaL_callmeta(lua, 1, "__tostring") && lua_isstring(lua, -1)))) {
        lua_pushfstring(lua, "(the error is a %s value)", luaL_typename(lua, 1));
    }
    const std::string_view message = ToView(lua, -1);
    if (message.find("\nstack traceback:") == message.npos) luaL_traceback(lua, lua, message.data(), 1);
    return 1;
}

}  // namespace

void RawSetField(lua_State* lua, int table, std::string_view name) {
    PushView(lua, name);
    lua_insert(lua, -2);
    lua_rawset(lua, table - 1);
}

int NewWeakTable(lua_State* lua) {
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    return luaL_ref(lua, LUA_REGISTRYINDEX);
}

RefSlot::~RefSlot() {
    if (machine) machine->Forget(*this);
}

Machine::Machine() : m_main(luaL_newstate()), m_current(m_main) {
    if (!m_main) throw base::Error("there is no memory for a script machine");
    ValueLayout::Check();
    luaL_openlibs(m_main);
    GuardLibraryCallbacks(m_main);
    limits.Attach(m_main);
    // Compiled traces never call a hook, so a loop in one could not be stopped; and a compiler is more to attack.
    // Opening the library of the compiler turns it on, so this comes after.
    luaJIT_setmode(m_main, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    limits.AfterCollection([](void* machine) { static_cast<Machine*>(machine)->ReleaseFinalized(); }, this);
    lua_settop(m_main, 0);
    lua_pushcfunction(m_main, AddTraceback);
    lua_pushvalue(m_main, kRestingHandler);
    m_errorHandler = luaL_ref(m_main, LUA_REGISTRYINDEX);
    lua_newtable(m_main);
    m_helpers = luaL_ref(m_main, LUA_REGISTRYINDEX);
    entityValues = NewWeakTable(m_main);
}

void Machine::Close() {
    Enter();
    adapters.Collect();
    m_closed = true;
    for (const auto& [identity, slot] : std::exchange(m_slots, {})) {
        if (const auto held = slot.lock()) held->machine = nullptr;
    }
    Leave();
}

bool Machine::MakeRoom() {
    // A script that meets refusals in a loop and allocates nothing between them has nothing new to collect.
    if (limits.Used() == m_heldWhenFull) return engine::ProcessMemory::Begins();
    lua_gc(Lua(), LUA_GCCOLLECT, 0);
    if (limits.ScriptRuns()) ReleaseFinalized();
    engine::ProcessMemory::GiveBack();
    const bool fits = engine::ProcessMemory::Begins();
    m_heldWhenFull = fits ? SIZE_MAX : limits.Used();
    return fits;
}

void Machine::Finalized(HostObject object, bool scriptRuns) {
    const void* collection = object.list || object.dictionary ? object.address : nullptr;
    if (!scriptRuns) {
        m_finalized.emplace_back(collection, std::move(object));
        return;
    }
    if (collection) collectionCharges.erase(collection);
}

void Machine::Served(bool refused) {
    if (!limits.ScriptRuns()) {
        // The call came from the host's own use of the machine, whose work has not returned: the end of the host's
        // outermost call collects, and lets go of what the finalizers left.
        if (refused) limits.NoteRefusal();
        return;
    }
    // A script that meets refusals in a loop and makes or lets go of nothing between them has nothing new to collect.
    if (refused && m_heldAfterRefusal != std::pair(limits.Used(), engine::HostMemory::Used())) {
        lua_gc(Lua(), LUA_GCCOLLECT, 0);
        m_heldAfterRefusal = {limits.Used(), engine::HostMemory::Used()};
    }
    ReleaseFinalized();
}

void Machine::ReleaseFinalized() {
    // What goes may hold script values, whose slots go from the machine's index: nothing else runs meanwhile.
    const auto finalized = std::exchange(m_finalized, {});
    for (const auto& [collection, object] : finalized) {
        if (collection) collectionCharges.erase(collection);
    }
}

void Machine::Halt() noexcept {
    // Closing releases every reference on the host's side, without running any script: the listeners, routines,
    // timers and callbacks that hold one find it gone, and every later call into the machine finds it closed.
    Close();
    const std::string reason = limits.HaltReason();
    try {
        if (const auto tell = std::exchange(halted, nullptr)) tell(reason);
    } catch (const std::exception& error) {
        base::LogError("{0}", error.what());
    }
}

void Machine::Dispose() {
    // Finalizers may still call into the host, and must not dispose of the machine again.
    Enter();
    limits.Detach();
    lua_close(m_main);
    delete this;
}

ScriptRef Machine::Hold(lua_State* lua, int index) {
    if (m_closed || lua_isnoneornil(lua, index)) return {};
    // A light userdata's address says nothing of its identity.
    const void* identity = lua_islightuserdata(lua, index) ? nullptr : lua_topointer(lua, index);
    if (const auto found = m_slots.find(identity); found != m_slots.end()) return ScriptRef(found->second.lock());

    engine::HostMemory::Charge charge = engine::HostMemory::Take(kHeldValueBytes);
    const auto slot = std::make_shared<RefSlot>();
    slot->charge = std::move(charge);
    lua_pushvalue(lua, index);
    slot->number = luaL_ref(lua, LUA_REGISTRYINDEX);
    slot->identity = identity ? identity : slot.get();
    slot->machine = this;
    m_slots[slot->identity] = slot;
    return ScriptRef(slot);
}

void Machine::Forget(const RefSlot& slot) {
    m_slots.erase(slot.identity);
    luaL_unref(m_current, LUA_REGISTRYINDEX, slot.number);
}

bool Machine::Drop(const void* identity) {
    const auto found = m_slots.find(identity);
    const std::shared_ptr<RefSlot> slot = found != m_slots.end() ? found->second.lock() : nullptr;
    if (!slot || slot->builtIn) return false;
    slot->dropped = true;
    return true;
}

void Machine::Load(lua_State* lua, std::string_view text, std::string_view chunkName) {
    // Compiled chunks are refused: the compiler trusts them, so bytes made to break it would run as native code.
    if (luaL_loadbufferx(lua, text.data(), text.size(), std::string(chunkName).c_str(), "t") != 0) {
        throw base::Error(ToView(lua, -1));
    }
}

void Machine::RunModule(std::string_view text, std::string_view name) {
    const Scope scope(*this);
    Load(m_current, text, base::Format("=[{0}]", name));
    const ScriptFunctionRef chunk(Hold(m_current, -1));
    lua_rawgeti(m_current, LUA_REGISTRYINDEX, m_helpers);
    chunk.Call(ScriptTableRef(Hold(m_current, -1)));
}

void Machine::PushHelper(lua_State* lua, const char* name) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_helpers);
    lua_getfield(lua, -1, name);
    lua_remove(lua, -2);
}

void Machine::SetHelper(lua_State* lua, const char* name) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_helpers);
    lua_insert(lua, -2);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
}

void Machine::SetHelper(const char* name, int (*function)(Stack&)) {
    const Scope scope(*this);
    FunctionRecord& record = m_nativeHelpers[name];
    record = {classes.Bound(typeid(AnyObject)), name, {}, function};
    Dispatcher::PushFunction(m_current, record);
    SetHelper(m_current, name);
}

ScriptFunctionRef Machine::Helper(const char* name) {
    const Scope scope(*this);
    PushHelper(m_current, name);
    ScriptFunctionRef helper(Hold(m_current, -1));
    if (const auto found = m_slots.find(lua_topointer(m_current, -1)); helper && found != m_slots.end()) {
        found->second.lock()->builtIn = true;
    }
    return helper;
}

}  // namespace rivod::script
