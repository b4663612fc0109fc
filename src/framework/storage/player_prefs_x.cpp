/*
 * Turns JSON values and local times into texts for the stored preferences and reads them back.
 */
#include "framework/storage/player_prefs_x.h"

#include "base/numbers.h"
#include "engine/platform/preferences.h"
#include "framework/config/json_manager.h"
#include "framework/game/wall_clock.h"

namespace rivod {

using engine::Preferences;

bool PlayerPrefsX::HasKey(std::string_view key) {
    return Preferences::HasKey(key);
}

void PlayerPrefsX::DeleteKey(std::string_view key) {
    Preferences::DeleteKey(key);
}

base::Json PlayerPrefsX::Get(std::string_view key) {
    // The key is checked first, so that an absent one never reaches the JSON parser.
    return HasKey(key) ? JsonManager::Deserialize(Preferences::GetString(key)) : base::Json();
}

void PlayerPrefsX::Set(std::string_view key, const base::Json& value) {
    Preferences::SetString(key, JsonManager::Serialize(value));
}

void PlayerPrefsX::SaveNowTickByKey(std::string_view key) {
    // ChecIsNewDayByKey parses this decimal tick count, so both must keep the same form.
    Preferences::SetString(key, std::to_string(WallClock::LocalNow().Ticks()));
}

bool PlayerPrefsX::ChecIsNewDayByKey(std::string_view key) {
    const std::string stamp = Preferences::GetString(key);
    if (stamp.empty()) return true;
    const std::optional<std::int64_t> ticks = base::ParseInt64(stamp);
    // A stamp from 15:00 on the 5th gives true only after 00:00 on the 6th, not at that instant. A
    // stamp that is no number gives false.
    return ticks && WallClock::LocalNow() > base::DateTime(*ticks).Date().AddDays(1);
}

}  // namespace rivod
