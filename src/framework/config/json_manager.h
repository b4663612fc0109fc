#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/json.h"
#include "framework/config/config_table.h"

namespace rivod {

/// Reads and writes JSON with the game's log lines.
class JsonManager {
public:
    /// Throws Error for malformed text. An empty text and "null" are logged, and give null.
    static base::Json Deserialize(std::string_view text);
    /// Any failure is logged, and gives null.
    static base::Json DeserializeFile(const std::string& path);
    /// Compact.
    static std::string Serialize(const base::Json& value) { return value.Dump(); }
    /// Null is 0, a fraction rounds half to even, and booleans and decimal texts convert. All else throws Error.
    static std::int64_t ToInteger(const base::Json& value);

    /// Any failure is logged, and gives null. A table without ids is given, empty.
    static std::shared_ptr<ConfigTable> Parse2Table(std::string_view text);
    /// For one walk: `for (const ConfigRow& row : JsonManager::ParseConfigRows(text))`. Throws Error for a malformed
    /// table; one without ids is logged and has no rows.
    static ConfigTable ParseConfigRows(std::string_view text);
};

}  // namespace rivod
