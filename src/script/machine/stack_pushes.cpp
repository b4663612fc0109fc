#include "script/machine/machine.h"

#include "engine/core/process_memory.h"

namespace rivod::script {
namespace {

/// From this length on, a text that the host hands a script is weighed before it is pushed.
constexpr std::size_t kWeighedText = 64 << 10;

/// With a table of values and a key on top: when the table has a box under the key, leaves only that and gives it.
/// Otherwise the stack stays as it is.
template <class Matches>
Box* FindValue(lua_State* lua, Matches matches) {
    lua_pushvalue(lua, -1);
    lua_rawget(lua, -3);
    auto* box = static_cast<Box*>(lua_touserdata(lua, -1));
    if (!box || !matches(*box)) {
        lua_pop(lua, 1);
        return nullptr;
    }
    lua_replace(lua, -3);
    lua_pop(lua, 1);
    return box;
}

void ShowAsItsClass(Stack& stack, const Box& box) {
    Classes& classes = stack.GetMachine().classes;
    lua_rawgeti(stack.Lua(), LUA_REGISTRYINDEX, classes.Metatable(classes.ShownAs(box)));
    lua_setmetatable(stack.Lua(), -2);
}

/// With a table of values and a key on top: stores a new box there, and leaves only that.
void AddValue(Stack& stack, HostType& type, HostObject object, std::optional<int> enumValue = {}) {
    lua_State* lua = stack.Lua();
    // What may fail (the class's metatable is made at its first value) comes before the userdata holds the object: a
    // userdata without its metatable has no finalizer, and would keep what it holds for good.
    Box made{&stack.GetMachine(), &type, std::move(object), enumValue};
    Classes& classes = stack.GetMachine().classes;
    const int metatable = classes.Metatable(classes.ShownAs(made));
    new (lua_newuserdata(lua, sizeof(Box))) Box(std::move(made));
    lua_rawgeti(lua, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(lua, -2);
    lua_insert(lua, -3);
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

/// `entity` is null once it has been destroyed.
void PushEntityValue(Stack& stack, engine::EntityId id, const engine::Entity* entity, const std::type_info& type) {
    constexpr double kSlotCount = 1 << 24;
    Machine& machine = stack.GetMachine();
    lua_rawgeti(stack.Lua(), LUA_REGISTRYINDEX, machine.entityValues);
    lua_pushnumber(stack.Lua(), id.index + id.generation * kSlotCount);
    Box* box = FindValue(stack.Lua(), [&](const Box& known) { return known.object.entity == id; });
    if (!box) {
        AddValue(stack, machine.classes.TypeOf(type), {&type, nullptr, id, entity ? entity->Pin() : nullptr});
    } else if (entity && box->type->info != &type) {
        box->type = &machine.classes.TypeOf(type);
        box->object.type = &type;
        box->settled = false;
        ShowAsItsClass(stack, *box);
    }
}

}  // namespace

void Stack::PushNil() {
    lua_pushnil(m_lua);
}

void Stack::PushBoolean(bool value) {
    lua_pushboolean(m_lua, value);
}

void Stack::PushNumber(double value) {
    lua_pushnumber(m_lua, value);
}

void Stack::PushString(std::string_view text) {
    // The host's results grow the machine unrefused; a long text is weighed against its limits first.
    if (text.size() >= kWeighedText &&
        (Limits::Room(m_lua) < text.size() ||
         (!engine::ProcessMemory::FitsWithRoom(text.size()) && !engine::ProcessMemory::FitsWithRoomNow(text.size())))) {
        throw engine::ProcessMemory::NotEnoughMemory();
    }
    PushView(m_lua, text.empty() ? "" : text);
}

void Stack::PushEnum(const std::type_info& type, int value) {
    HostType& known = m_machine.classes.TypeOf(type);
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, known.values);
    lua_pushnumber(m_lua, value);
    if (!FindValue(m_lua, [](const Box&) { return true; })) AddValue(*this, known, {&type}, value);
}

void Stack::PushEntity(engine::EntityId id, const std::type_info& declared) {
    if (const engine::Entity* entity = engine::Handle<engine::Entity>::FromId(id).Get()) {
        return PushEntityValue(*this, id, entity, typeid(*entity));
    }
    const ClassRecord* record = m_callsScript && id != engine::EntityId{} ? m_machine.classes.Bound(declared) : nullptr;
    record && record->passedWhenDestroyed ? PushEntityValue(*this, id, nullptr, declared) : PushNil();
}

void Stack::PushObject(HostObject object) {
    if (!object) return PushNil();
    if (!object.address) return PushEntity(object.entity, typeid(engine::Entity));

    const ClassRecord* record = m_machine.classes.Bound(*object.type);
    if (record && record->record) return PushRecord(*record->record, object.address);
    if (!object.IsAlive() && !(m_callsScript && record && record->passedWhenDestroyed)) return PushNil();

    HostType& type = m_machine.classes.TypeOf(*object.type);
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, type.values);
    lua_pushnumber(m_lua, static_cast<double>(reinterpret_cast<std::uintptr_t>(object.address)));
    // An object that was only borrowed at first may be gone since, and another lie at its address.
    const auto isSame = [&](const Box& known) {
        return known.object == object && (known.object.owner || !object.owner);
    };
    if (!FindValue(m_lua, isSame)) AddValue(*this, type, std::move(object));
}

void Stack::PushPart(HostObject object) {
    const Box* whole = m_machine.ToBox(m_lua, 1);
    if (whole && object.address && !object.owner) {
        object.entity = whole->object.entity;
        object.owner = whole->object.owner;
    }
    PushObject(std::move(object));
}

void Stack::PushRef(const ScriptRef& reference) {
    const RefSlot* slot = reference.Slot();
    slot && slot->machine == &m_machine ? lua_rawgeti(m_lua, LUA_REGISTRYINDEX, slot->number) : PushNil();
}

void Stack::PushVariant(const Variant& value) {
    switch (value.GetKind()) {
        case Variant::Kind::Nil: return PushNil();
        case Variant::Kind::Boolean: return PushBoolean(*value.AsBoolean());
        case Variant::Kind::Number: return PushNumber(*value.AsNumber());
        case Variant::Kind::String: return PushString(*value.AsString());
        case Variant::Kind::Enum: return PushEnum(*value.Object().type, *value.AsEnum());
        case Variant::Kind::Object: return value.Object().IsAlive() ? PushObject(value.Object()) : PushNil();
        default: return PushRef(value.Reference());
    }
}

void Stack::PushDelegate(const base::DelegateList& delegate, const DelegateType& type) {
    PushObject(WrapDelegate(delegate, type));
}

}  // namespace rivod::script
