/*
 * Builds the Lua tables and metatables through which scripts see host classes, and finds members
 * through inheritance. Open makes a class's table and record; Metatable makes the metatable of its
 * objects at first need. IndexObject and AssignObject are the slow paths: they search with Find,
 * remember the accessor or function in a table shared with the quick lookup, and hand variables to
 * the Dispatcher. The metamethods hold bare pointers to records in m_records, so a record must
 * outlast them.
 */
#include "script/machine/classes.h"

#include "engine/core/transform.h"
#include "script/machine/class_relations.h"
#include "script/machine/dispatcher.h"
#include "script/machine/machine.h"
#include "script/script_state.h"
#include "script/types/collections.h"

namespace rivod::script {
namespace {

constexpr const char* kMetamethods[] = {"__tostring", "__eq",  "__lt",  "__le",   "__add", "__sub",
                                        "__mul",      "__div", "__unm", "__call", "__len"};

// The upvalues of IndexObject and AssignObject after the class: the tables that remember what was found.
constexpr int kAccessors = lua_upvalueindex(2);
constexpr int kFunctions = lua_upvalueindex(3);

ClassRecord& OwnClass(lua_State* lua) {
    return *static_cast<ClassRecord*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

// The type comes first because lua_tolstring would turn a number into a string right in the stack,
// and so change the key.
std::string_view KeyName(lua_State* lua, int index) {
    return lua_type(lua, index) == LUA_TSTRING ? ToView(lua, index) : "";
}

/// Stores the value on top under the key at index 2, and leaves it there.
void Remember(lua_State* lua, int table) {
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, table);
}

void SetMetamethod(lua_State* lua, const char* name, ClassRecord& record, lua_CFunction function) {
    lua_pushlightuserdata(lua, &record);
    lua_pushcclosure(lua, function, 1);
    lua_setfield(lua, -2, name);
}

}  // namespace

// Classes that aren't found are recorded too, so asking for one again costs no second search. The
// offset holds for every whole object of this run-time class: a part found 16 bytes in is taken
// from `whole` + 16 from then on.
void* HostType::LearnCast(void* whole, const std::type_info& wanted) {
    void* part = Upcast(whole, *info, wanted);
    m_last =
        m_parts.emplace_back(&wanted, part ? static_cast<char*>(part) - static_cast<char*>(whole) : 0, part != nullptr);
    return part;
}

std::vector<const ClassRecord*> BoundClasses(const ScriptState& state) {
    return state.GetMachine().classes.All();
}

// Can be called again for a known name to add a type or a base; the table is made only once.
ClassRecord& Classes::Open(std::string_view name, const std::type_info* type, const std::type_info* base) {
    auto found = m_records.find(name);
    if (found == m_records.end()) {
        const Machine::Scope scope(m_machine);
        lua_State* lua = scope.Lua();
        PushTable(lua, name);
        found = m_records.emplace(name, ClassRecord{&m_machine, std::string(name)}).first;
        ClassRecord& record = found->second;
        lua_createtable(lua, 0, 2);
        SetMetamethod(lua, "__index", record, IndexClass);
        SetMetamethod(lua, "__newindex", record, AssignClass);
        lua_setmetatable(lua, -2);
        // The address can serve as a key because the registry reference taken next keeps the table
        // alive. It is read first because luaL_ref pops the table.
        m_byTable[lua_topointer(lua, -1)] = &record;
        record.table = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    ClassRecord& record = found->second;
    if (base) record.base = base;
    if (type && record.type != type) {
        if (record.type || m_byType.contains(type)) throw base::Error("{0} is bound twice", name);
        record.type = type;
        m_byType[type] = &record;
        engine::Service<BoundTypes>().byName[record.name] = type;
        // Values of some types may have been shown as a base until now, and the new class can be
        // nearer.
        for (auto& [info, known] : m_types) known.m_shownAs = nullptr;
    }
    return record;
}

void Classes::PushTable(lua_State* lua, std::string_view name) {
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    // "HostEngine.Object" gives "HostEngine" and moves `start` to 11, then gives "Object" and
    // moves it to 18, past the end.
    for (std::size_t start = 0; start < name.size();) {
        const std::string_view part = name.substr(start, name.find('.', start) - start);
        start += part.size() + 1;
        PushView(lua, part);
        // Raw, because the __index of an outer class would also find entries of its bases.
        lua_rawget(lua, -2);
        if (lua_isnil(lua, -1)) {
            lua_pop(lua, 1);
            lua_newtable(lua);
            lua_pushvalue(lua, -1);
            RawSetField(lua, -3, part);
        } else if (!lua_istable(lua, -1)) {
            throw base::Error("can't bind {0}: {1} is no module", name, part);
        }
        lua_remove(lua, -2);
    }
}

std::vector<const ClassRecord*> Classes::All() const {
    std::vector<const ClassRecord*> all;
    for (const auto& [name, record] : m_records) all.push_back(&record);
    return all;
}

ClassRecord* Classes::Bound(const std::type_info& type) const {
    const auto found = m_byType.find(&type);
    return found == m_byType.end() ? nullptr : found->second;
}

ClassRecord* Classes::OfTable(lua_State* lua, int index) const {
    const auto found = m_byTable.find(lua_istable(lua, index) ? lua_topointer(lua, index) : nullptr);
    return found == m_byTable.end() ? nullptr : found->second;
}

HostType& Classes::TypeOf(const std::type_info& type) {
    HostType& known = m_types[&type];
    // `info` is set last and marks a finished entry, so a failed attempt is made again at the next
    // call.
    if (!known.info) {
        // The table first: its making is the one step here that can fail.
        known.values = NewWeakTable(m_machine.Lua());
        known.isAsset = Derives(type, typeid(engine::Asset));
        known.keepsIdentity = Derives(type, typeid(engine::Entity)) && !Derives(type, typeid(engine::Transform));
        known.info = &type;
    }
    return known;
}

ClassRecord& Classes::ShownAs(const Box& box) {
    // A reference into the type: the answer is kept for its later values until Open binds another
    // class.
    ClassRecord*& shown = box.type->m_shownAs;
    if (!shown) shown = NearestBound(*box.type->info);
    if (!shown && box.enumValue) shown = Bound(typeid(AnyEnum));
    if (!shown && box.object.list) shown = Bound(typeid(AnyList));
    if (!shown && box.object.dictionary) shown = Bound(typeid(AnyDictionary));
    if (!shown) shown = &RootOver(*box.type->info);
    return *shown;
}

std::string Classes::NameOf(const std::type_info& type) const {
    const ClassRecord* record = Bound(type);
    return record ? record->name : ReadableName(type);
}

ClassRecord* Classes::NearestBound(const std::type_info& type) const {
    ClassRecord* own = Bound(type);
    return own ? own : NearestBoundBase(type);
}

// Depth first: a bound ancestor of the first base wins over the second base, even when that one is
// bound itself.
ClassRecord* Classes::NearestBoundBase(const std::type_info& type) const {
    for (const std::type_info* base : BasesOf(type)) {
        if (ClassRecord* found = NearestBound(*base)) return found;
    }
    return nullptr;
}

ClassRecord& Classes::RootOver(const std::type_info& type) const {
    const bool ofEngine = Derives(type, typeid(engine::Entity)) || Derives(type, typeid(engine::Asset));
    // The result is dereferenced, so EngineObject and AnyObject must be bound by then.
    return *Bound(ofEngine ? typeid(EngineObject) : typeid(AnyObject));
}

const ClassRecord* Classes::Parent(const ClassRecord& record) const {
    if (!record.type || record.record || *record.type == typeid(AnyObject)) return nullptr;
    // A base given to Open replaces the C++ ones. An entity class without a bound base goes on to
    // EngineObject and from there to AnyObject, where the chain ends.
    const ClassRecord* parent = record.base ? NearestBound(*record.base) : NearestBoundBase(*record.type);
    return parent ? parent : &RootOver(*record.type);
}

const VariableRecord* Classes::Find(lua_State* lua, const ClassRecord& record, int key) const {
    const std::string_view name = KeyName(lua, key);
    // "New" is looked for in the class itself alone: a constructor isn't inherited.
    for (const ClassRecord* level = &record; level; level = name == "New" ? nullptr : Parent(*level)) {
        if (const auto found = level->variables.find(name); found != level->variables.end()) return &found->second;
        lua_rawgeti(lua, LUA_REGISTRYINDEX, level->table);
        lua_pushvalue(lua, key);
        lua_rawget(lua, -2);
        lua_remove(lua, -2);
        if (!lua_isnil(lua, -1)) return nullptr;
        lua_pop(lua, 1);
    }
    lua_pushnil(lua);
    return nullptr;
}

int Classes::Metatable(ClassRecord& record) {
    if (record.metatable) return record.metatable;
    const Machine::Scope scope(m_machine);
    lua_State* lua = scope.Lua();
    lua_newtable(lua);
    const int metatable = lua_gettop(lua);

    // The lookups are Lua functions over tables of what has been found, which the interpreter reads without a call
    // into the host.
    m_machine.PushHelper(lua, "NewLookups");
    // Pushes the five arguments of NewLookups: two tables and IndexObject, then one table and
    // AssignObject. Each closure holds the same tables that are passed beside it, so what Remember
    // stores there is there for the lookup to read.
    for (const auto& [slowPath, tables] : {std::pair(&IndexObject, 2), std::pair(&AssignObject, 1)}) {
        for (int i = 0; i < tables; ++i) lua_newtable(lua);
        lua_pushlightuserdata(lua, &record);
        for (int i = 0; i < tables; ++i) lua_pushvalue(lua, -1 - tables);
        lua_pushcclosure(lua, slowPath, 1 + tables);
    }
    lua_call(lua, 5, 2);
    lua_setfield(lua, metatable, "__newindex");
    lua_setfield(lua, metatable, "__index");

    for (const char* name : kMetamethods) {
        lua_pushstring(lua, name);
        // Lua looks for metamethods in the metatable itself and not through its __index, so
        // inherited ones are copied too. A name bound as a variable is skipped, and the settop
        // below drops its key.
        if (!Find(lua, record, lua_gettop(lua))) lua_rawset(lua, metatable);
        lua_settop(lua, metatable);
    }
    if (!record.record) SetMetamethod(lua, "__gc", record, CollectObject);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, record.table);
    // Makes getmetatable give scripts the class table, and their setmetatable fail.
    lua_setfield(lua, metatable, "__metatable");
    return record.metatable = luaL_ref(lua, LUA_REGISTRYINDEX);
}

int Classes::IndexClass(lua_State* lua) {
    const ClassRecord& record = OwnClass(lua);
    return record.machine->Serve(lua, [&](Stack& stack) {
        if (const VariableRecord* variable = record.machine->classes.Find(lua, record, 2)) {
            // With nil where the object would be, an instance variable read through the class ends
            // in the error for a nil value.
            lua_settop(lua, 0);
            lua_pushnil(lua);
            return Dispatcher::Get(stack, *variable);
        }
        if (record.type && KeyName(lua, 2) == "out") Convert<OutMarker>::Push(stack, {record.type});
        return 1;
    });
}

int Classes::AssignClass(lua_State* lua) {
    const ClassRecord& record = OwnClass(lua);
    return record.machine->Serve(lua, [&](Stack& stack) {
        const VariableRecord* variable = record.machine->classes.Find(lua, record, 2);
        lua_settop(lua, 3);
        if (!variable) {
            // Raw, because a plain assignment would call this metamethod again. This is how a
            // script adds its own functions to a host class.
            lua_rawgeti(lua, LUA_REGISTRYINDEX, record.table);
            lua_replace(lua, 1);
            lua_rawset(lua, 1);
            return 0;
        }
        // Turns class, key and value into nil and value, since Set expects the object at index 1
        // and the value after it.
        lua_pushnil(lua);
        lua_replace(lua, 2);
        lua_remove(lua, 1);
        return Dispatcher::Set(stack, *variable);
    });
}

int Classes::IndexObject(lua_State* lua) {
    const ClassRecord& record = OwnClass(lua);
    return record.machine->Serve(lua, [&](Stack& stack) {
        const bool named = lua_type(lua, 2) == LUA_TSTRING;
        const VariableRecord* variable = named ? record.machine->classes.Find(lua, record, 2) : nullptr;
        if (variable) {
            Dispatcher::PushGetter(lua, *variable);
            Remember(lua, kAccessors);
            lua_settop(lua, 1);
            return Dispatcher::Get(stack, *variable);
        }
        if (named && lua_isfunction(lua, -1)) Remember(lua, kFunctions);
        // A key that is no string, or a name that no class in the chain knows, is left to
        // PushEntry.
        if ((!named || lua_isnil(lua, -1)) && !PushEntry(stack)) lua_pushnil(lua);
        return 1;
    });
}

int Classes::AssignObject(lua_State* lua) {
    const ClassRecord& record = OwnClass(lua);
    return record.machine->Serve(lua, [&](Stack& stack) {
        const VariableRecord* variable = record.machine->classes.Find(lua, record, 2);
        lua_settop(lua, 3);
        if (!variable) {
            if (AssignEntry(stack)) return 0;
            // A misspelt name therefore fails here and makes no new field.
            throw base::Error("{0} has no variable named \"{1}\"", record.name, KeyName(lua, 2));
        }
        Dispatcher::PushSetter(lua, *variable);
        Remember(lua, kAccessors);
        lua_settop(lua, 3);
        // The key goes only now, since Remember needed it at index 2.
        lua_remove(lua, 2);
        return Dispatcher::Set(stack, *variable);
    });
}

// Moves the object out of its box and into Finalized, together with whether a script was running.
int Classes::CollectObject(lua_State* lua) {
    Machine& machine = *OwnClass(lua).machine;
    // Asked before the finalizer counts as the host's work itself.
    const bool scriptRuns = machine.limits.ScriptRuns();
    return machine.Serve<false>(lua, [&](Stack&) {
        // Another finalizer can bring the value back, so the box stays valid: it holds nothing from now on.
        if (Box* box = machine.ToBox(lua, 1)) machine.Finalized(std::exchange(box->object, {}), scriptRuns);
        return 0;
    });
}

}  // namespace rivod::script
