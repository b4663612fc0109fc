#pragma once

#include <optional>
#include <string>

#include "base/json.h"

/// Reads the JSON objects in which scripts describe orders and events. A value counts by its text, so 5 and "5" are
/// the same; an absent member, or one that is no such number, throws Error.
namespace rivod::json_fields {

/// None for a text that is no JSON object.
std::optional<base::Json> ParseObject(std::string_view text);

std::string Text(const base::Json& object, std::string_view key);
int Integer(const base::Json& object, std::string_view key);
double Number(const base::Json& object, std::string_view key);

}  // namespace rivod::json_fields
