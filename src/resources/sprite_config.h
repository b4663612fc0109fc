#pragma once

#include <string>

#include "framework/text/ui_config_type.h"

namespace rivod {

/// A row of a sprite table: where a sprite lies.
struct UIABConfigClass {
    std::string ABName;
    std::string AssetName;
    int ID = 0;
};

}  // namespace rivod
