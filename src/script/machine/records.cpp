/*
 * Converts small engine values between C++ memory and Lua tables, guided by one table of layouts.
 * Pushing fills a new table and gives it the record's metatable from the registry; reading first
 * recognizes the table by its metatable's address, then converts field by field. Both use raw
 * access, so no metamethod of a script runs.
 */
#include "script/machine/records.h"

#include <cstring>

#include "base/numbers.h"
#include "script/machine/machine.h"

namespace rivod::script {
namespace {

// Indexed by the value of Record, so the rows must keep the enumeration's order; the assertion
// below compares only the number of rows.
constexpr RecordLayout kLayouts[] = {
    {"Vector2", &typeid(engine::Vector2), 2, {"x", "y"}},
    {"Vector3", &typeid(engine::Vector3), 3, {"x", "y", "z"}},
    {"Vector4", &typeid(engine::Vector4), 4, {"x", "y", "z", "w"}},
    {"Quaternion", &typeid(engine::Quaternion), 4, {"x", "y", "z", "w"}},
    {"Color", &typeid(engine::Color), 4, {"r", "g", "b", "a"}},
    {"Color32", &typeid(engine::Color32), 4, {"r", "g", "b", "a"}, true},
    {"Rect", &typeid(engine::Rect), 4, {"x", "y", "width", "height"}},
};
static_assert(std::size(kLayouts) == static_cast<int>(Record::Count));

// Three floats make 12 bytes for Vector3, while Color32 takes 4.
std::size_t SizeOf(const RecordLayout& layout) {
    return layout.count * (layout.ofBytes ? 1 : sizeof(float));
}

}  // namespace

const RecordLayout& LayoutOf(Record record) {
    return kLayouts[static_cast<int>(record)];
}

// Leaves the stack's height as it was. A plain table, or one with a foreign metatable, gives
// nullopt.
std::optional<Record> RecordAt(const Stack& stack, int index) {
    lua_State* lua = stack.Lua();
    if (!lua_istable(lua, index) || !lua_getmetatable(lua, index)) return std::nullopt;
    const void* identity = lua_topointer(lua, -1);
    lua_pop(lua, 1);
    const auto& records = stack.GetMachine().records;
    const auto found = std::ranges::find(records, identity, &Machine::RecordTables::identity);
    if (found == records.end()) return std::nullopt;
    return static_cast<Record>(found - records.begin());
}

// `index` must be absolute: the key and value pushed here would shift a negative one.
void WriteRecord(lua_State* lua, int index, Record record, const void* value) {
    const RecordLayout& layout = LayoutOf(record);
    float numbers[4];
    if (!layout.ofBytes) std::memcpy(numbers, value, SizeOf(layout));
    for (int i = 0; i < layout.count; ++i) {
        PushView(lua, layout.fields[i]);
        lua_pushnumber(lua, layout.ofBytes ? static_cast<const std::uint8_t*>(value)[i] : numbers[i]);
        lua_rawset(lua, index);
    }
}

// The address points into the shared copy, which the object holds too, so it stays valid after
// `value` is gone.
HostObject WrapRecord(Record record, const void* value) {
    const RecordLayout& layout = LayoutOf(record);
    const auto copy = std::make_shared<std::array<float, 4>>();
    std::memcpy(copy.get(), value, SizeOf(layout));
    return {layout.type, copy.get(), {}, copy};
}

void Stack::ReadRecord(int index, Record record, void* value) const {
    const RecordLayout& layout = LayoutOf(record);
    if (RecordAt(*this, index) != record) ThrowExpected(index, layout.name);
    float numbers[4];
    for (int i = 0; i < layout.count; ++i) {
        PushView(m_lua, layout.fields[i]);
        lua_rawget(m_lua, index);
        // Numeric strings pass as well, as "1.5" gives 1.5; a missing field is reported as a nil
        // value.
        if (!lua_isnumber(m_lua, -1)) {
            throw base::Error("bad {0} (its {1} is a {2} value)", layout.name, layout.fields[i],
                              luaL_typename(m_lua, -1));
        }
        numbers[i] = static_cast<float>(lua_tonumber(m_lua, -1));
        lua_pop(m_lua, 1);
        if (layout.ofBytes) static_cast<std::uint8_t*>(value)[i] = base::Saturate<std::uint8_t>(numbers[i]);
    }
    // Floats are written only once every field has passed.
    if (!layout.ofBytes) std::memcpy(value, numbers, SizeOf(layout));
}

void Stack::PushRecord(Record record, const void* value) {
    lua_createtable(m_lua, 0, LayoutOf(record).count);
    WriteRecord(m_lua, lua_gettop(m_lua), record, value);
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, m_machine.records[static_cast<int>(record)].metatable);
    lua_setmetatable(m_lua, -2);
}

}  // namespace rivod::script
