/*
 * Keeps the emoji table in one shared cache, filled from the configuration resource on first use
 * or from text given to Load. Errors are caught at two levels, so a bad row costs only itself and
 * an unreadable table leaves an empty index.
 */
#include "widgets/text/emoji_config.h"

#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"
#include "engine/core/runtime.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

constexpr const char* kTable = "ui/UIEmojiConfig";

struct EmojiCache {
    std::optional<base::StringMap<EmojiInfo>> index;
};

// Accepts 0.25 as well as "0.25".
float NumberIn(const base::Json& row, std::string_view member) {
    const base::Json& value = row.At(member);
    if (!value.IsString()) return value.AsFloat();
    if (const std::optional<float> number = base::ParseFloat(value.AsString())) return *number;
    throw base::Error("{0} is no number", value.Dump());
}

void AddRow(base::StringMap<EmojiInfo>& index, const base::Json& row) {
    const std::string& key = row.At("Key").AsString();
    if (!index.emplace(key, EmojiInfo{NumberIn(row, "X"), NumberIn(row, "Y"), NumberIn(row, "Size")}).second) {
        throw base::Error("the key {0} occurs twice", key);
    }
}

template <class Step>
void Attempt(const Step& step) {
    try {
        step();
    } catch (const base::Error& error) {
        base::LogError("{0}: {1}", kTable, error.what());
    }
}

}  // namespace

const base::StringMap<EmojiInfo>& EmojiConfigUtils::EmojiIndex() {
    const auto& index = engine::Service<EmojiCache>().index;
    // Load fills the same optional that this reference names, so it is set by the return below.
    if (!index) Load(HostFramework::ResourceManager::LoadMultiVersionConfigBytes(kTable).value_or(""));
    return *index;
}

void EmojiConfigUtils::Load(std::string_view json) {
    // Set before anything can fail: empty or malformed text still counts as loaded and isn't read
    // again until Clear.
    auto& index = engine::Service<EmojiCache>().index.emplace();
    if (json.empty()) return;
    Attempt([&] {
        const base::Json table = base::Json::Parse(json);
        for (const base::Json& row : table.AsArray()) Attempt([&] { AddRow(index, row); });
    });
}

// Ends the life of the map, and so of references that EmojiIndex gave out.
void EmojiConfigUtils::Clear() {
    engine::Service<EmojiCache>().index.reset();
}

}  // namespace rivod
