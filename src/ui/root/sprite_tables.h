#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/sprite_config.h"

namespace rivod {

/// Where the interface's sprites lie, by kind and id.
class SpriteTables {
public:
    /// Reads all four tables anew.
    void LoadUIConfig();
    void Clear();

    /// The first entry of any table with that asset name.
    std::optional<UIABConfigClass> GetUIConfig(const std::string& assetName) const;
    /// A missing entry is logged, with the place in the scripts that asked for it.
    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, int id) const;
    /// Empty for a missing entry.
    std::string GetUIConfigName(UIConfigTypeEnum type, int id) const;

private:
    using Table = std::unordered_map<int, UIABConfigClass>;

    std::optional<Table> LoadUIConfigByName(const std::string& name);

    std::vector<std::optional<Table>> configDicList;
    std::unordered_map<std::string, UIABConfigClass> configAssetNameList;
};

}  // namespace rivod
