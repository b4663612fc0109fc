#include "login/services/json_fields.h"

#include "base/error.h"
#include "base/numbers.h"
#include "launch/config/launch_json.h"

namespace rivod::json_fields {

std::optional<base::Json> ParseObject(std::string_view text) {
    try {
        if (base::Json value = base::Json::Parse(text); value.IsObject()) return value;
    } catch (const base::Error&) {
        // Callers have their own words for it, and the parser's may quote a secret.
    }
    return std::nullopt;
}

std::string Text(const base::Json& object, std::string_view key) {
    return launch_json::ToText(object.At(key));
}

int Integer(const base::Json& object, std::string_view key) {
    if (const auto value = base::ParseInt(Text(object, key))) return *value;
    throw base::Error("\"{0}\" is not an integer", key);
}

double Number(const base::Json& object, std::string_view key) {
    if (const auto value = base::ParseDouble(Text(object, key))) return *value;
    throw base::Error("\"{0}\" is not a number", key);
}

}  // namespace rivod::json_fields
