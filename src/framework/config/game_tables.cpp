/*
 * Turns a table name into a parsed table: the bytes come from the GameContent port and go through
 * JsonManager. A parse error is thrown again with the table's place in front, so the message tells
 * which table failed. No result is kept between calls.
 */
#include "framework/config/game_tables.h"

#include "base/strings.h"
#include "framework/config/json_manager.h"
#include "framework/ports.h"

namespace rivod {

ConfigTable LoadGameTable(const std::string& name) {
    GameContent* content = engine::Port<GameContent>::Find();
    const std::optional<std::string> bytes = content ? content->LoadMultiVersionConfigBytes(name) : std::nullopt;
    if (!bytes) throw base::Error("there is no table {0}", TablePlace(name));
    try {
        return JsonManager::ParseConfigRows(*bytes);
    } catch (const base::Error& error) {
        throw base::Error("{0}: {1}", TablePlace(name), error.what());
    }
}

std::string TablePlace(std::string_view name) {
    // "ui/shop/Items" gives the folder "_ui_shop", hence Items.json in the bundle
    // "lua_config_ui_shop"; a name without a slash gives plain "lua_config". Only the bundle name
    // is lowered.
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == name.npos ? "" : "_" + base::Replace(name.substr(0, slash), "/", "_");
    return base::Format("{0} ({1}.json of the bundle {2})", name, name.substr(slash + 1),
                        base::ToLower("lua_config" + folder));
}

}  // namespace rivod
