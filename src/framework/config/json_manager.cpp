/*
 * Reads JSON with two manners of failing: some calls let the Error rise to the caller, others log
 * it and give null. Table text passes through Deserialize into ConfigTable::ResetData, and
 * ToInteger turns loosely typed cells into integers for the table's getters.
 */
#include "framework/config/json_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "base/numbers.h"
#include "framework/helpers/utility_help.h"

namespace rivod {

using base::Json;

Json JsonManager::Deserialize(std::string_view text) {
    // Blank text never reaches the parser, so it ends in the same logged null as the text "null"
    // and not in an Error.
    Json value = base::Trim(base::WithoutByteOrderMark(text)).empty() ? Json() : Json::Parse(text);
    if (value.IsNull()) base::LogError("Json.Deserialize出错，得到null，请检查配置格式！！");
    return value;
}

Json JsonManager::DeserializeFile(const std::string& path) {
    try {
        return Deserialize(UtilityHelp::ReadAllBytes2(path));
    } catch (const base::Error& error) {
        base::LogError(path);
        base::LogError(error.what());
        return {};
    }
}

std::int64_t JsonManager::ToInteger(const Json& value) {
    if (value.IsNull()) return 0;
    if (value.IsBool()) return value.AsBool();
    if (value.IsString()) {
        const auto parsed = base::ParseInt64(value.AsString());
        if (!parsed) throw base::Error("\"{0}\" is no integer", value.AsString());
        return *parsed;
    }
    if (!value.IsDouble()) return value.AsInt64();
    const double rounded = std::nearbyint(value.AsDouble());
    // The negated comparison also refuses NaN, and 2^63 is one past the largest int64; casting
    // either would be undefined.
    if (!(std::abs(rounded) < 0x1p63)) throw base::Error("{0} does not fit an integer", rounded);
    return static_cast<std::int64_t>(rounded);
}

std::shared_ptr<ConfigTable> JsonManager::Parse2Table(std::string_view text) {
    std::shared_ptr<ConfigTable> table;
    // The pointer is set only once the parse has succeeded, so a failure leaves it null.
    base::Guarded([&] { table = std::make_shared<ConfigTable>(ParseConfigRows(text)); });
    return table;
}

ConfigTable JsonManager::ParseConfigRows(std::string_view text) {
    ConfigTable table;
    // The result is dropped on purpose of the contract: a table without ids is still returned,
    // with no rows.
    table.ResetData(Deserialize(text));
    return table;
}

}  // namespace rivod
