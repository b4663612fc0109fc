#pragma once

#include <string>

#include "framework/config/config_table.h"

namespace rivod {

/// The table of a name such as "ui/AudioConfig", from the bundles. Throws Error when it is missing or malformed.
ConfigTable LoadGameTable(const std::string& name);

}  // namespace rivod
