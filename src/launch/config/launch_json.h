#pragma once

#include <string>
#include <vector>

#include "base/json.h"

/// What the readers of the launch files share. Each throws Error for a value of the wrong kind.
namespace rivod::launch_json {

/// Null after a logged failure.
base::Json ReadFile(const std::string& file);

/// Rounds a fraction, and converts a boolean or a numeric string.
int ToInt(const base::Json& value);
/// Any value's text; empty for null.
std::string ToText(const base::Json& value);

/// A required member.
int Int(const base::Json& object, std::string_view key);
/// A required member, whose value may be null.
std::string String(const base::Json& object, std::string_view key);
std::string OptionalString(const base::Json& object, std::string_view key);
std::vector<std::string> Strings(const base::Json& object, std::string_view key);

}  // namespace rivod::launch_json
