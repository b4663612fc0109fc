/*
 * Reads one stored preference and hands it out as text, dumping a value that is held as a JSON
 * object.
 */
#include "resources/game_setting.h"

#include "framework/storage/player_prefs_x.h"

namespace rivod {
namespace {

constexpr std::string_view kKey = "GameSetting";

}  // namespace

bool GameSetting::Exists() {
    return PlayerPrefsX::HasKey(kKey);
}

std::string GameSetting::Text() {
    const base::Json value = PlayerPrefsX::Get(kKey);
    return value.IsObject() ? value.Dump() : value.AsString();
}

}  // namespace rivod
