#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "script/values.h"

namespace rivod::script {

/// How a vector, colour or the like lies in a Lua table.
struct RecordLayout {
    std::string_view name;
    const std::type_info* type;
    int count;
    std::array<std::string_view, 4> fields;
    /// Its fields are bytes, not floats.
    bool ofBytes = false;
};

inline constexpr std::size_t kMaxRecordSize = 4 * sizeof(float);

const RecordLayout& LayoutOf(Record record);
/// The kind of value table at the index, if it is one.
std::optional<Record> RecordAt(const Stack& stack, int index);
/// Sets the fields of the table at a positive index.
void WriteRecord(lua_State* lua, int index, Record record, const void* value);

}  // namespace rivod::script
