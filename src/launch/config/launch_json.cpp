/*
 * Converts JSON values for the readers of the launch files, on top of JsonManager. ToInt and
 * ToText accept several kinds of value, while String and Strings insist on text.
 */
#include "launch/config/launch_json.h"

#include "base/format.h"
#include "framework/config/json_manager.h"

namespace rivod::launch_json {

base::Json ReadFile(const std::string& file) {
    return JsonManager::DeserializeFile(file);
}

int ToInt(const base::Json& value) {
    return base::Json(JsonManager::ToInteger(value)).AsInt();
}

std::string ToText(const base::Json& value) {
    if (value.IsNull()) return "";
    if (value.IsBool()) return base::Format("{0}", value.AsBool());
    if (value.IsDouble()) return base::Format("{0}", value.AsDouble());
    // A string is returned without the quotes that Dump would add. What is left, such as a whole
    // number or a list, appears as its JSON text.
    return value.IsString() ? value.AsString() : value.Dump();
}

int Int(const base::Json& object, std::string_view key) {
    return ToInt(object.At(key));
}

std::string String(const base::Json& object, std::string_view key) {
    const base::Json& value = object.At(key);
    return value.IsNull() ? "" : value.AsString();
}

std::string OptionalString(const base::Json& object, std::string_view key) {
    // Absent and null both give an empty text, but a number still throws.
    return object.Find(key) ? String(object, key) : "";
}

std::vector<std::string> Strings(const base::Json& object, std::string_view key) {
    std::vector<std::string> strings;
    for (const base::Json& value : object.At(key).AsArray()) strings.push_back(value.AsString());
    return strings;
}

}  // namespace rivod::launch_json
