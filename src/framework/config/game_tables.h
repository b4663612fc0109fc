#pragma once

#include <string>

#include "framework/config/config_table.h"

namespace rivod {

/// The table of a name such as "ui/AudioConfig", from the bundles. Throws Error when it is missing or malformed.
ConfigTable LoadGameTable(const std::string& name);

/// Where the table of a name lies, for messages: "ui/AudioConfig (AudioConfig.json of the bundle lua_config_ui)".
std::string TablePlace(std::string_view name);

}  // namespace rivod
