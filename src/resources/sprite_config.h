#pragma once

#include <string>

namespace rivod {

/// The tables that list the interface's sprites by id.
enum class UIConfigTypeEnum { Head, Icon, Skill, UIOther, Num };

/// A row of such a table: where a sprite lies.
struct UIABConfigClass {
    std::string ABName;
    std::string AssetName;
};

}  // namespace rivod
