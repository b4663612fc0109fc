/*
 * Turns the binding calls of Class, Library and Enum into a ClassRecord and, for functions, into a
 * closure in the class's Lua table. Variables and constants are entered in the record alone. The
 * function opened last is remembered, so a mark such as MarkInOut has to follow the AddFunction it
 * is meant for.
 */
#include "script/class.h"

#include "base/numbers.h"
#include "script/machine/dispatcher.h"
#include "script/machine/machine.h"

namespace rivod::script {
namespace {

/// Pops the value on top into the class table.
void Publish(lua_State* lua, const ClassRecord& record, std::string_view name) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, record.table);
    PushView(lua, name);
    // The value is at -3 once the table and the name lie above it; after this copy, -3 is the
    // table.
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
}

/// Takes any argument, or none: what is no number reads as 0.
int IntToEnum(lua_State* lua) {
    const auto& record = *static_cast<const ClassRecord*>(lua_touserdata(lua, lua_upvalueindex(1)));
    return record.machine->Serve(lua, [&](Stack& stack) {
        stack.PushEnum(*record.type, base::Saturate<int>(lua_tonumber(lua, 1)));
        return 1;
    });
}

// An empty form passes, since a variable may lack its getter or its setter.
void RequireClassFor(const Form& form, const ClassRecord& record, std::string_view name) {
    if (form.signature && form.signature->parameters[0].kind == Parameter::kSelf && !record.type) {
        throw base::Error("{0}.{1} needs an object, but {0} is no class", record.name, name);
    }
}

}  // namespace

ClassBuilder::ClassBuilder(ScriptState& state, std::string_view name, const std::type_info* type,
                           const std::type_info* base)
    : m_machine(state.GetMachine()), m_record(m_machine.classes.Open(name, type, base)) {}

// Later forms of a name reach the closure published the first time, because a std::map keeps its
// entry in place.
FunctionRecord& ClassBuilder::OpenFunction(std::string_view name) {
    const auto [entry, added] = m_record.functions.try_emplace(std::string(name));
    m_lastFunction = &entry->second;
    if (added) {
        m_lastFunction->owner = &m_record;
        m_lastFunction->name = name;
        const Machine::Scope scope(m_machine);
        Dispatcher::PushFunction(scope.Lua(), *m_lastFunction);
        Publish(scope.Lua(), m_record, name);
    }
    return *m_lastFunction;
}

void ClassBuilder::AddFunction(std::string_view name, Form form, Defaults defaults) {
    RequireClassFor(form, m_record, name);
    if (std::ssize(defaults) > form.signature->parameterCount) {
        throw base::Error("{0}.{1} has more defaults than parameters", m_record.name, name);
    }
    // Opened after both checks, so a refused form publishes no empty function.
    FunctionRecord& function = OpenFunction(name);
    function.forms.push_back({form, defaults});
    // Worked out anew for each form: a first one with two parameters gives a plainCount of 2, and
    // a second form sets it back to -1.
    function.isPlain = !function.native && function.forms.size() == 1 && std::empty(defaults) && name != "New";
    function.plain = function.isPlain ? form : Form();
    function.plainCount = function.isPlain ? form.signature->parameterCount : -1;
    function.plainReadsReferences = false;
}

void ClassBuilder::AddNative(std::string_view name, int (*function)(Stack&)) {
    // The native function takes every call, so none goes the short way to a form.
    FunctionRecord& record = OpenFunction(name);
    record.native = function;
    record.isPlain = false;
    record.plain = Form();
    record.plainCount = -1;
}

void ClassBuilder::AddVariable(std::string_view name, Form getter, Form setter) {
    RequireClassFor(getter, m_record, name);
    RequireClassFor(setter, m_record, name);
    // The number of object parameters: a getter with one parameter and a setter with two make an
    // instance variable, none and one a static variable. Other pairs, such as none and two, are
    // refused.
    const int objects = getter.signature ? getter.signature->parameterCount : setter.signature->parameterCount - 1;
    if (objects < 0 || objects > 1 || (setter.signature && setter.signature->parameterCount != objects + 1)) {
        throw base::Error("the getter and setter of {0}.{1} don't make a variable", m_record.name, name);
    }
    m_record.variables[std::string(name)] = {&m_record, std::string(name), getter, setter, {}, objects == 0};
}

void ClassBuilder::AddConstant(std::string_view name, const Variant& value) {
    // Unary plus makes the boolean an int, so the Variant holds a number.
    const std::optional<bool> flag = value.AsBoolean();
    m_record.variables[std::string(name)] = {&m_record, std::string(name), {}, {}, flag ? Variant(+*flag) : value};
}

void ClassBuilder::AddEnumValue(std::string_view name, int value) {
    AddConstant(name, Variant(*m_record.type, value));
    // When two names share a value, both become constants, but the value keeps its first name.
    m_record.valueNames.try_emplace(value, name);
}

void ClassBuilder::MakeEnum() {
    m_record.isEnum = true;
    m_record.base = &typeid(AnyEnum);
    const Machine::Scope scope(m_machine);
    lua_pushlightuserdata(scope.Lua(), &m_record);
    lua_pushcclosure(scope.Lua(), IntToEnum, 1);
    Publish(scope.Lua(), m_record, "IntToEnum");
}

void ClassBuilder::MarkInOut() {
    base::Require(m_lastFunction).forms.back().readsReferences = true;
    // A plain function has its own copy of the flag, which AddFunction clears with each new form.
    m_lastFunction->plainReadsReferences = m_lastFunction->isPlain;
}

void ClassBuilder::MarkPassedWhenDestroyed() {
    m_record.passedWhenDestroyed = true;
}

}  // namespace rivod::script
