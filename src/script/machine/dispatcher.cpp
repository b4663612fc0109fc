/*
 * Takes calls and variable accesses from Lua to the bound C++ functions. A closure's upvalue leads
 * to the member's record; ServeCall passes it to Call, which sends the common case straight on and
 * leaves overloads, missing arguments and native functions to CallWith. Getters and setters come
 * in through Access, and both roads use Invoke to find the object and call the form. The object
 * travels in the stack's m_self, which must be set before signature->call. SeenSelf remembers
 * where the part lay in the last class of object, to spare the next call the search.
 */
#include "script/machine/dispatcher.h"

#include <cstring>

#include "script/machine/machine.h"
#include "script/machine/reach.h"
#include "script/machine/records.h"
#include "script/machine/value_layout.h"

namespace rivod::script {
namespace {

std::span<const Parameter> ParametersOf(const BoundForm& bound) {
    return {bound.form.signature->parameters, static_cast<std::size_t>(bound.form.signature->parameterCount)};
}

// Counts include the object of a member function. Three parameters with one default take 2 or 3
// arguments; three of which the last is a rest parameter take 2 or more.
bool TakesCount(const BoundForm& bound, int count) {
    const Signature& signature = *bound.form.signature;
    const int all = signature.parameterCount;
    if (all > 0 && signature.parameters[all - 1].kind == Parameter::kRest) return count >= all - 1;
    return count <= all && count >= all - std::ssize(bound.defaults);
}

/// The parameter at a stack index, with the object of a member function spelt out.
Parameter ParameterAt(const BoundForm& bound, int index, const ClassRecord& owner) {
    const auto parameters = ParametersOf(bound);
    // Stack indices start at 1. An index past the end gets the last parameter, which is then the
    // rest: with three parameters, index 5 gives the third.
    const Parameter parameter = parameters[std::min<std::size_t>(index, parameters.size()) - 1];
    if (parameter.kind != Parameter::kSelf) return parameter;
    return {owner.record ? Parameter::kRecord : Parameter::kObject, owner.type};
}

bool IsOutMarker(const Stack& stack, int index, const Parameter& parameter) {
    const auto* marker = static_cast<OutMarker*>(
        stack.IsObject(index, typeid(OutMarker)) ? stack.ReadObject(index, typeid(OutMarker)) : nullptr);
    return marker && marker->type == parameter.type;
}

/// The type test, which is stricter than a read: a numeral is no number, a number no string and nil no boolean.
bool Accepts(const Stack& stack, int index, const Parameter& parameter, bool readsReferences) {
    const Machine& machine = stack.GetMachine();
    lua_State* lua = stack.Lua();
    const int kind = lua_type(lua, index);
    const bool nil = kind == LUA_TNIL;
    // What is passed for an out parameter that isn't read matters only as a marker, so nil or a
    // fitting marker is asked for. When the form reads references, the value is tested like any
    // other.
    if (parameter.comesBack && !readsReferences) return nil || IsOutMarker(stack, index, parameter);

    const Box* box = machine.ToBox(lua, index);
    const std::optional<Record> record = RecordAt(stack, index);
    switch (parameter.kind) {
        case Parameter::kBoolean: return kind == LUA_TBOOLEAN;
        case Parameter::kNumber: return kind == LUA_TNUMBER;
        case Parameter::kString: return nil || kind == LUA_TSTRING;
        case Parameter::kFunction: return nil || kind == LUA_TFUNCTION;
        case Parameter::kTable: return nil || kind == LUA_TTABLE;
        case Parameter::kEnum: return box && box->enumValue && box->type->info == parameter.type;
        case Parameter::kRecord: return record && LayoutOf(*record).type == parameter.type;
        case Parameter::kObject: return nil || (parameter.type ? stack.IsObject(index, *parameter.type) : !!box);
        // A record can be a table as well, and must not pass for a list.
        case Parameter::kList: return nil || (kind == LUA_TTABLE && !record) || (box && box->object.list);
        case Parameter::kEngineObject:
            return nil || stack.IsObject(index, typeid(engine::Entity)) || stack.IsObject(index, typeid(engine::Asset));
        case Parameter::kType:
            return nil || kind == LUA_TSTRING || machine.classes.OfTable(lua, index) ||
                   stack.IsObject(index, typeid(Type));
        case Parameter::kDelegate: {
            const auto* delegate = box ? box->object.As<DelegateValue>() : nullptr;
            return nil || (delegate && delegate->type->plainType == parameter.type);
        }
        default: return true;
    }
}

/// The first index at which the forms that take `count` arguments differ; past the end when there is only one.
int FirstDifference(const FunctionRecord& function, const BoundForm& bound, int count) {
    // With forms (string, number) and (string, boolean) this gives 2. Choose then leaves the first
    // argument untested, and a wrong one shows only when the call reads it.
    for (int index = 1; index <= count; ++index) {
        const Parameter own = ParameterAt(bound, index, *function.owner);
        for (const BoundForm& other : function.forms) {
            if (&other == &bound || !TakesCount(other, count)) continue;
            const Parameter theirs = ParameterAt(other, index, *function.owner);
            if (own.kind != theirs.kind || own.type != theirs.type || own.comesBack != theirs.comesBack) return index;
        }
    }
    return count + 1;
}

const BoundForm& Choose(const Stack& stack, const FunctionRecord& function, int count) {
    for (const BoundForm& bound : function.forms) {
        if (!TakesCount(bound, count)) continue;
        // A form that is alone in taking this count starts past the end and is chosen without a
        // test. When several would pass, the first in `forms` wins.
        int index = FirstDifference(function, bound, count);
        while (index <= count &&
               Accepts(stack, index, ParameterAt(bound, index, *function.owner), bound.readsReferences)) {
            ++index;
        }
        if (index > count) return bound;
    }
    const std::string_view kind = function.name == "New" ? "ctor method" : "method";
    throw base::Error("invalid arguments to {0}: {1}.{2}", kind, function.owner->name, function.name);
}

bool IsNothing(const Stack& stack, int index) {
    const Box* box = stack.GetMachine().ToBox(stack.Lua(), index);
    // A destroyed object counts as nothing, and so does a box that has been emptied. An
    // enumeration value holds no object but is still something.
    return box ? !box->enumValue && !box->object.IsAlive() : stack.IsNil(index);
}

// The first upvalue of a member's closure is a full userdata that holds the member's record: the library reads its
// address in fewer steps than a light userdata's.
void PushRecordOf(lua_State* lua, const void* record) {
    *static_cast<const void**>(lua_newuserdata(lua, sizeof(record))) = record;
}

template <class Entry>
const Entry* RecordOf(lua_State* lua) {
    // The upvalue holds just an address, so the record must stay in place for as long as Lua can
    // call the closure.
    return *static_cast<const Entry**>(ValueLayout::FirstUpvalue(lua));
}

// The function to serve is a template argument so that the lambda captures nothing and can be a
// lua_CFunction.
template <class Entry, int (*kServe)(Stack&, const Entry&)>
void PushServer(lua_State* lua, const Entry& entry) {
    PushRecordOf(lua, &entry);
    lua_pushcclosure(
        lua,
        [](lua_State* caller) {
            const auto& own = *RecordOf<Entry>(caller);
            return own.owner->machine->Serve(caller, [&](Stack& stack) { return kServe(stack, own); });
        },
        1);
}

}  // namespace

void ThrowWrongCount(int count) {
    throw base::Error("no overload for method takes '{0}' arguments", count);
}

int Dispatcher::ServeCall(lua_State* caller) {
    const auto& function = *RecordOf<FunctionRecord>(caller);
    Machine& machine = *function.owner->machine;
    return machine.Serve(caller, [&](Stack& stack) { return Call(stack, function, machine, caller); });
}

// Inlined into the function's closure, which every call from a script goes through.
[[gnu::always_inline]] inline int Dispatcher::Call(Stack& stack, const FunctionRecord& function, Machine& machine,
                                                   lua_State* lua) {
    const int count = ValueLayout::Count(lua);
    // Most members have one form and get every argument: they go straight to it. One whose object has been seen
    // takes an object, on a class that is no record: it needs no look at its form.
    if (count == function.plainCount) [[likely]] {
        stack.m_readsReferences = function.plainReadsReferences;
        if (!function.seen.type) return Invoke(stack, function.plain, *function.owner, function.seen, machine, lua);
        stack.m_self = SelfAt(machine, lua, stack, *function.owner, function.seen);
        return function.plain.signature->call(stack, function.plain.function);
    }
    return CallWith(stack, function, count);
}

int Dispatcher::CallWith(Stack& stack, const FunctionRecord& function, int count) {
    // A native function gets the stack as it is: no count or type is checked for it here.
    if (function.native) return function.native(stack);
    const BoundForm& bound = function.isPlain ? function.forms.front() : Choose(stack, function, count);
    // Negative when a rest parameter takes more than one argument; the loop then starts past the
    // end of the defaults and pushes nothing.
    if (const int missing = bound.form.signature->parameterCount - count; missing != 0) {
        if (!TakesCount(bound, count)) ThrowWrongCount(count);
        // Defaults belong to the last parameters. Of four parameters with two defaults, a call
        // with three arguments lacks one, so `i` starts at 2 - 1 = 1 and pushes the second default
        // alone.
        for (auto i = std::ssize(bound.defaults) - missing; i >= 0 && i < std::ssize(bound.defaults); ++i) {
            stack.PushVariant(bound.defaults[i]);
        }
    }
    stack.m_readsReferences = bound.readsReferences;
    return Invoke(stack, bound.form, *function.owner, function.seen, stack.GetMachine(), stack.Lua());
}

[[gnu::always_inline]] inline int Dispatcher::Invoke(Stack& stack, const Form& form, const ClassRecord& owner,
                                                     SeenSelf& seen, Machine& machine, lua_State* lua) {
    if (form.signature->parameters[0].kind == Parameter::kSelf) {
        if (owner.record) return InvokeOnRecord(stack, form, *owner.record);
        stack.m_self = SelfAt(machine, lua, stack, owner, seen);
    }
    return form.signature->call(stack, form.function);
}

[[gnu::always_inline]] inline void* Dispatcher::SelfAt(Machine& machine, lua_State* lua, const Stack& stack,
                                                       const ClassRecord& owner, SeenSelf& seen) {
    const Box* box = machine.ToBox(lua, 1);
    // The box must be settled and of the class in `seen`, because the offset holds for that class
    // alone.
    if (box && box->type == seen.type && box->settled) [[likely]] {
        // A settled box's entity is of its class for life, so the part lies where it did; a destroyed one, or a
        // collected box's empty id, finds no entity and takes the slow road to its error.
        if (engine::Entity* entity = engine::Handle<engine::Entity>::FromId(box->object.entity).Get()) {
            return reinterpret_cast<char*>(entity) + seen.offset;
        }
    }
    return LearnSelf(stack, box, *owner.type, seen);
}

void* Dispatcher::LearnSelf(const Stack& stack, const Box* box, const std::type_info& type, SeenSelf& seen) {
    void* self = ReadObjectIn(stack, box, 1, type);
    if (!self) base::ThrowNullReference();
    // An asset isn't found through an entity id, so nothing is remembered and it is read anew at
    // each call.
    if (box->settled && !box->type->isAsset) {
        engine::Entity* entity = engine::Handle<engine::Entity>::FromId(box->object.entity).Get();
        // One class is kept per member. A part 24 bytes past the entity gives the offset 24, which
        // holds for the next object of that class; a settled object of another class replaces it.
        seen = {box->type, static_cast<char*>(self) - reinterpret_cast<char*>(entity)};
    }
    return self;
}

int Dispatcher::InvokeOnRecord(Stack& stack, const Form& form, Record record) {
    // The function works on a copy. The buffer starts zeroed and is compared whole, so the bytes
    // past a smaller record are equal on both sides. If the call throws, the script's record stays
    // as it was.
    alignas(float) std::array<std::byte, kMaxRecordSize> value{};
    stack.ReadRecord(1, record, value.data());
    const auto before = value;
    stack.m_self = value.data();
    const int results = form.signature->call(stack, form.function);
    // Index 1 must still hold the record after the call, so results belong above it. The
    // comparison is by bytes: a change from 0 to -0 is written back too.
    if (value != before) WriteRecord(stack.Lua(), 1, record, value.data());
    return results;
}

int Dispatcher::Access(Stack& stack, const Form& form, const VariableRecord& variable) {
    try {
        return Invoke(stack, form, *variable.owner, variable.seen, stack.GetMachine(), stack.Lua());
    } catch (const base::Error&) {
        // This is looked at only after a failure, so an access that works pays nothing for it.
        // Whatever the first error said, the script hears that the object is missing when there is
        // none.
        if (variable.isStatic || !IsNothing(stack, 1)) throw;
        throw base::Error("attempt to index {0} on a nil value", variable.name);
    }
}

int Dispatcher::Get(Stack& stack, const VariableRecord& variable) {
    if (variable.getter.signature) {
        // What a static variable gives is no part of the object that it was reached through.
        if (variable.isStatic) lua_settop(stack.Lua(), 0);
        return Access(stack, variable.getter, variable);
    }
    if (!variable.constant) throw base::Error("{0}.{1} is write-only", variable.owner->name, variable.name);
    stack.PushVariant(*variable.constant);
    return 1;
}

int Dispatcher::Set(Stack& stack, const VariableRecord& variable) {
    if (!variable.setter.signature) throw base::Error("{0}.{1} is read-only", variable.owner->name, variable.name);
    // Without the object the value lies at index 1, where a static setter's first parameter is.
    if (variable.isStatic) lua_remove(stack.Lua(), 1);
    Access(stack, variable.setter, variable);
    return 0;
}

void Dispatcher::PushFunction(lua_State* lua, const FunctionRecord& function) {
    PushRecordOf(lua, &function);
    lua_pushcclosure(lua, ServeCall, 1);
}

void Dispatcher::PushGetter(lua_State* lua, const VariableRecord& variable) {
    PushServer<VariableRecord, Get>(lua, variable);
}

// The closure needs the object and the value at indices 1 and 2, without the key between them.
void Dispatcher::PushSetter(lua_State* lua, const VariableRecord& variable) {
    PushServer<VariableRecord, Set>(lua, variable);
}

}  // namespace rivod::script
