/*
 * Reads the sprite tables into one map by id for each kind, and into a map by asset name that all
 * kinds share. LoadUIConfig empties both and then fills one slot per kind, and the lookups use the
 * kind as the index of its slot. Found entries are handed out as copies, so they stay valid after
 * a reload.
 */
#include "ui/root/sprite_tables.h"

#include "base/log.h"
#include "framework/config/config_table.h"
#include "framework/lua/lua_manager.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

/// In the order of UIConfigTypeEnum.
constexpr const char* UIConfigNameArray[] = {"UI/ABFileConfigHead", "UI/ABFileConfigIcon", "UI/ABFileConfigSkill",
                                             "UI/ABFileConfigUI"};

std::string KindName(UIConfigTypeEnum type) {
    const std::string_view name = engine::NameOf(type);
    return name.empty() ? base::Format("{0}", type) : std::string(name);
}

}  // namespace

void SpriteTables::LoadUIConfig() {
    Clear();
    for (const char* name : UIConfigNameArray) {
        std::optional<Table> table;
        // A table that fails to parse leaves its slot empty, and the remaining ones are still
        // read.
        base::Guarded([&] { table = LoadUIConfigByName(name); });
        // Pushed even when empty, because the position must equal the enum value: without the
        // second table, the third still has to land in slot 2.
        configDicList.push_back(std::move(table));
    }
}

std::optional<SpriteTables::Table> SpriteTables::LoadUIConfigByName(const std::string& name) {
    const std::string bytes = HostFramework::ResourceManager::LoadMultiVersionConfigBytes(name).value_or("");
    if (bytes.empty()) {
        base::LogError("LoadUIConfigByName error,[{0}] Can't find !", name);
        return std::nullopt;
    }
    ConfigTable rows;
    rows.ResetData(base::Json::Parse(bytes));
    Table table;
    for (const ConfigRow& row : rows) {
        const UIABConfigClass entry{row.Get("ab_name"), row.Get("asset_name"), row.GetInt("id")};
        // Neither emplace replaces an entry that is there, so the first row wins for a repeated id
        // or asset name.
        table.emplace(entry.ID, entry);
        configAssetNameList.emplace(entry.AssetName, entry);
    }
    return table;
}

void SpriteTables::Clear() {
    configDicList.clear();
    configAssetNameList.clear();
}

std::optional<UIABConfigClass> SpriteTables::GetUIConfig(const std::string& assetName) const {
    const auto found = configAssetNameList.find(assetName);
    return found == configAssetNameList.end() ? std::nullopt : std::optional(found->second);
}

std::optional<UIABConfigClass> SpriteTables::GetUIConfig(UIConfigTypeEnum type, int id) const {
    // A negative value becomes a huge index here, and so fails the first check below.
    const auto slot = static_cast<std::size_t>(type);
    if (slot >= std::size(UIConfigNameArray)) {
        base::LogError("GetUIConfig error: type [{0}] < UIConfigTypeEnum.Num[{1}]", KindName(type), "Num");
    } else if (slot >= configDicList.size()) {
        base::LogError("GetUIConfig error: type [{0}] < configDicList.Count[{1}]", KindName(type),
                       configDicList.size());
    } else if (!configDicList[slot]) {
        base::LogError("configDicList[(int)type[{0}]] == null", KindName(type));
    } else if (!configDicList[slot]->contains(id)) {
        base::LogError("dic not ContainsKey type[{0}],id[{1}]", KindName(type), id);
    } else {
        return configDicList[slot]->at(id);
    }
    // Reached by the failed cases only, as the last branch has returned.
    HostFramework::LuaManager::LogScriptTrace(base::LogLevel::Warning);
    return std::nullopt;
}

std::string SpriteTables::GetUIConfigName(UIConfigTypeEnum type, int id) const {
    return GetUIConfig(type, id).value_or(UIABConfigClass()).AssetName;
}

}  // namespace rivod
