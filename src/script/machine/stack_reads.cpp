/*
 * Turns the Lua values at stack indices into host types: plain numbers and texts, enums, objects,
 * lists, delegates and variants. Plain kinds are tested through the Lua API, while host values are
 * recognised by the Box that the machine finds at the index. The narrower readers are built on the
 * wider ones, so a value of the wrong kind ends in ThrowExpected or ThrowWrongClass, which both
 * leave by exception. A nil often stands for an empty value, but an absent argument is not nil to
 * IsNil and mostly raises the error instead.
 */
#include "base/numbers.h"
#include "engine/core/component.h"
#include "script/delegates.h"
#include "script/machine/class_relations.h"
#include "script/machine/machine.h"
#include "script/machine/reach.h"
#include "script/machine/records.h"
#include "script/types/collections.h"

namespace rivod::script {
namespace {

std::string_view KindName(lua_State* lua, int index) {
    return lua_isnone(lua, index) ? "none" : luaL_typename(lua, index);
}

}  // namespace

// Names the class of the boxed value in the error, where ThrowExpected could only say "userdata".
// A value without a box goes to ThrowExpected, which never returns, so the box is not null below
// that call.
void ThrowWrongClass(const Stack& stack, int index, const std::type_info& wanted) {
    const Machine& machine = stack.GetMachine();
    const std::string expected = machine.classes.NameOf(wanted);
    const Box* box = machine.ToBox(stack.Lua(), index);
    if (!box) stack.ThrowExpected(index, expected);
    throw base::Error("bad argument #{0} ({1} expected, got {2})", index, expected,
                      machine.classes.NameOf(*box->type->info));
}

// While the host calls a script, the values read are that script's results, so the message says
// "result" without a number. For arguments, a record table is reported under its layout's name
// instead of as "table".
void Stack::ThrowExpected(int index, std::string_view expected) const {
    const std::optional<Record> record = m_callsScript ? std::nullopt : RecordAt(*this, index);
    const std::string place = m_callsScript ? "result" : base::Format("argument #{0}", index);
    throw base::Error("bad {0} ({1} expected, got {2})", place, expected,
                      record ? LayoutOf(*record).name : KindName(m_lua, index));
}

int Stack::Count() const {
    return lua_gettop(m_lua);
}

bool Stack::IsNil(int index) const {
    return lua_isnil(m_lua, index);
}

bool Stack::IsString(int index) const {
    return lua_type(m_lua, index) == LUA_TSTRING;
}

bool Stack::ReadBoolean(int index) const {
    const int kind = lua_type(m_lua, index);
    if (kind != LUA_TBOOLEAN && kind != LUA_TNIL) ThrowExpected(index, "boolean");
    return lua_toboolean(m_lua, index);
}

double Stack::ReadNumber(int index) const {
    double number;
    if (ValueLayout::NumberAt(m_lua, index, number)) [[likely]]
        return number;
    number = lua_tonumber(m_lua, index);
    // lua_tonumber gives 0 both for a real zero and for a failure, so only a 0 needs the second
    // test. The string "12" gives 12 at once, "0" passes lua_isnumber, and "abc" raises the error.
    if (number == 0 && !lua_isnumber(m_lua, index)) ThrowExpected(index, "number");
    return number;
}

// A number outside the range is moved to its nearest end and raises no error: with 0 to 255, 300
// gives 255. The conversion to an integer comes first, and min must not exceed max.
std::int64_t Stack::ReadInteger(int index, std::int64_t min, std::int64_t max) const {
    return std::clamp(base::Saturate<std::int64_t>(ReadNumber(index)), min, max);
}

std::uint64_t Stack::ReadUnsigned(int index) const {
    return base::Saturate<std::uint64_t>(ReadNumber(index));
}

std::string_view Stack::ReadString(int index) const {
    // lua_isstring accepts numbers too, unlike IsString, which asks for the string type alone.
    if (lua_isstring(m_lua, index)) return ToView(m_lua, index);
    if (!IsNil(index)) ThrowExpected(index, "string");
    return "";
}

int Stack::ReadEnum(int index, const std::type_info& type) const {
    const Box* box = m_machine.ToBox(m_lua, index);
    // The enum type must match exactly; a box that holds an object has no enumValue and is refused
    // as well.
    if (!box || !box->enumValue || box->type->info != &type) ThrowWrongClass(*this, index, type);
    return *box->enumValue;
}

void* Stack::ReadObject(int index, const std::type_info& type) const {
    return ReadObjectAt(*this, index, type);
}

void* Stack::RequireObject(int index, const std::type_info& type) const {
    void* object = ReadObjectAt(*this, index, type);
    if (!object) base::ThrowNullReference();
    return object;
}

std::shared_ptr<void> Stack::ReadShared(int index, const std::type_info& type) const {
    void* address = ReadObject(index, type);
    if (!address) return nullptr;
    const HostObject& object = m_machine.ToBox(m_lua, index)->object;
    if (object.entity != engine::EntityId{}) {
        throw base::Error("bad argument #{0} (the object belongs to a component and can't be shared)", index);
    }
    // The pointer shares the owner's count but points at the address read, which may lie inside
    // the owned object: PushPart gives a part the owner of its whole.
    return {object.owner, address};
}

engine::EntityId Stack::ReadEntity(int index, const std::type_info& type) const {
    // The id of a destroyed entity still serves as a key; that of a collected box is zero.
    ReadObject(index, type);
    const Box* box = m_machine.ToBox(m_lua, index);
    return box ? box->object.entity : engine::EntityId{};
}

HostObject Stack::ReadHostObject(int index) const {
    const Box* box = m_machine.ToBox(m_lua, index);
    // Enum values live in boxes too but are not objects, so they are refused; without a box, only
    // nil passes.
    if (box ? box->enumValue.has_value() : !IsNil(index)) ThrowExpected(index, "object");
    return box ? box->object : HostObject();
}

bool Stack::IsObject(int index, const std::type_info& type) const {
    const Box* box = m_machine.ToBox(m_lua, index);
    return box && Reach(m_machine, *box, type).ofClass;
}

void Stack::ReadList(int index, const ListOps& ops, void* list) {
    if (IsNil(index)) return;
    // A record is also a Lua table, but its values lie under field names, so it is not taken for a
    // sequence.
    const bool isTable = lua_istable(m_lua, index) && !RecordAt(*this, index);
    const Box* box = m_machine.ToBox(m_lua, index);
    if (!isTable && !(box && box->object.list)) ThrowExpected(index, "table");

    // Each element is pushed into this one slot above the current top. With 3 values on the stack
    // it is slot 4, and cutting back to 3 after each pass also drops whatever the put left behind.
    const int entry = lua_gettop(m_lua) + 1;
    for (int position = 0;; ++position) {
        if (isTable) {
            // Positions count from 0 and Lua's from 1. The first nil ends the list, so {5, nil, 7}
            // gives only 5, and the raw read runs no __index.
            lua_rawgeti(m_lua, index, position + 1);
            if (lua_isnil(m_lua, entry)) break;
        } else {
            // The source is looked up and its size asked again on each pass, so a change of length
            // during a put is noticed.
            const HostList source(*this, index);
            if (position >= source.Size()) break;
            source.Push(position);
        }
        // The position given is the target's current size, so entries go after those that the list
        // already has.
        ops.put(*this, list, ops.size(list), entry, true);
        lua_settop(m_lua, entry - 1);
    }
    lua_settop(m_lua, entry - 1);
}

ScriptRef Stack::ReadFunction(int index) const {
    if (!lua_isfunction(m_lua, index) && !IsNil(index)) ThrowExpected(index, "function");
    return m_machine.Hold(m_lua, index);
}

ScriptRef Stack::ReadTable(int index) const {
    if (!lua_istable(m_lua, index) && !IsNil(index)) ThrowExpected(index, "table");
    return m_machine.Hold(m_lua, index);
}

Variant Stack::ReadVariant(int index) const {
    switch (lua_type(m_lua, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return ReadBoolean(index);
        case LUA_TNUMBER: return ReadNumber(index);
        case LUA_TSTRING: {
            // A variant holds a copy: a table of many long texts read whole is weighed text by text.
            const std::string_view text = ReadString(index);
            if (text.size() >= Convert<std::string>::kWeighedFrom) {
                static_cast<void>(engine::ProcessMemory::Admit(text.size()));
            }
            return std::string(text);
        }
        case LUA_TFUNCTION: return {Variant::Kind::Function, m_machine.Hold(m_lua, index)};
        case LUA_TTABLE: {
            // A record is read out field by field, so later changes to its table don't reach the
            // variant; any other table is held by reference.
            const std::optional<Record> record = RecordAt(*this, index);
            if (!record) return {Variant::Kind::Table, m_machine.Hold(m_lua, index)};
            std::array<std::byte, kMaxRecordSize> value;
            ReadRecord(index, *record, value.data());
            return WrapRecord(*record, value.data());
        }
        default: {
            const Box* box = m_machine.ToBox(m_lua, index);
            if (!box) return {Variant::Kind::Other, m_machine.Hold(m_lua, index)};
            return box->enumValue ? Variant(*box->type->info, *box->enumValue) : Variant(box->object);
        }
    }
}

Type Stack::ReadType(int index) const {
    // IsString keeps numbers from being looked up as names. A class's own table is tried next,
    // before the value is read as a boxed Type.
    if (IsString(index)) return Type::Find(ReadString(index));
    if (const ClassRecord* record = m_machine.classes.OfTable(m_lua, index)) return Type::Find(record->name);
    const auto* type = static_cast<Type*>(ReadObject(index, typeid(Type)));
    return type ? *type : Type();
}

base::DelegateList Stack::ReadDelegate(int index, const DelegateType& type) const {
    if (IsNil(index)) return {};
    if (lua_isfunction(m_lua, index)) return MakeDelegate(type, ScriptFunctionRef(ReadFunction(index)));
    const Box* box = m_machine.ToBox(m_lua, index);
    const auto* delegate = box ? box->object.As<DelegateValue>() : nullptr;
    if (!delegate) ThrowExpected(index, "function");
    // Two delegate types may differ and still share a plainType; only then can entries be taken
    // over, through Readapt unless the types are the same.
    if (delegate->type->plainType != type.plainType) {
        throw base::Error("bad argument #{0} ({1} expected, got {2})", index, DelegateName(type),
                          DelegateName(*delegate->type));
    }
    return delegate->type->type == type.type ? delegate->entries : Readapt(delegate->entries, type);
}

// Takes every argument from the index to the top, nils included: from 3 with 5 on the stack it
// gives three variants, and past the top none. The vector owns what a span made from it views.
std::vector<Variant> Convert<std::span<const Variant>>::Read(Stack& stack, int index) {
    std::vector<Variant> rest;
    for (const int last = stack.Count(); index <= last; ++index) rest.push_back(stack.ReadVariant(index));
    return rest;
}

EngineObject Convert<EngineObject>::Read(Stack& stack, int index) {
    if (!stack.IsNil(index) && !stack.IsObject(index, typeid(engine::Entity)) &&
        !stack.IsObject(index, typeid(engine::Asset))) {
        ThrowWrongClass(stack, index, typeid(EngineObject));
    }
    return EngineObject::Of(stack.ReadHostObject(index));
}

}  // namespace rivod::script
