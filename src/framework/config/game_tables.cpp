#include "framework/config/game_tables.h"

#include "framework/config/json_manager.h"
#include "framework/ports.h"

namespace rivod {

ConfigTable LoadGameTable(const std::string& name) {
    GameContent* content = engine::Port<GameContent>::Find();
    const std::optional<std::string> bytes = content ? content->LoadMultiVersionConfigBytes(name) : std::nullopt;
    if (!bytes) throw base::Error("there is no table {0}", name);
    try {
        return JsonManager::ParseConfigRows(*bytes);
    } catch (const base::Error& error) {
        throw base::Error("{0}: {1}", name, error.what());
    }
}

}  // namespace rivod
