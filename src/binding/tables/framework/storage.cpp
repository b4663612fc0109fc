#include "base/numbers.h"
#include "binding/binding.h"
#include "engine/core/process_memory.h"
#include "engine/core/work_meter.h"
#include "framework/lua/lua_manager.h"
#include "framework/storage/daily_flag.h"
#include "framework/storage/file_cache_manager.h"
#include "framework/storage/player_prefs_x.h"

namespace rivod::binding {
namespace {

using base::Json;
using script::Variant;

/// Turns a script value into JSON: a table with the keys 1 to n into an array, any other into an object.
class JsonOfScript {
public:
    Json Of(const Variant& value, int depth = 0) {
        if (depth > kDeepest || ++m_values > kMostValues)
            throw base::Error("the table is too deep or too large to store");
        if (value.IsNil()) return {};
        if (const auto flag = value.AsBoolean()) return *flag;
        if (const auto enumerator = value.AsEnum()) return *enumerator;
        if (const std::string* text = value.AsString()) {
            // One text of the script's may stand at many places of its table, and each is a copy here, then twice
            // more: in the stored text and in the preferences' copy of it.
            m_later.Absorb(engine::ProcessMemory::Admit(2 * text->size()));
            return *text;
        }
        if (const auto number = value.AsNumber()) {
            const auto whole = base::Saturate<std::int64_t>(*number);
            return static_cast<double>(whole) == *number ? Json(whole) : Json(*number);
        }
        if (const ScriptTableRef table = value.AsTable()) return OfTable(table, depth + 1);
        throw base::Error("a function or an object can't be stored");
    }

private:
    static constexpr int kDeepest = 64;
    static constexpr int kMostValues = 1'000'000;

    Json OfTable(const ScriptTableRef& table, int depth) {
        const auto entries = table.Entries();
        if (const std::vector<Variant> sequence = table.Sequence(); sequence.size() == entries.size()) {
            Json::Array array;
            for (const Variant& entry : sequence) array.push_back(Of(entry, depth));
            return array;
        }
        Json::Object object;
        for (const auto& [key, entry] : entries) object.emplace_back(key.ToString(), Of(entry, depth));
        std::ranges::sort(object, {}, &Json::Object::value_type::first);
        return object;
    }

    int m_values = 0;
    engine::ProcessMemory::Reservation m_later;
};

Variant ScriptValueOf(const Json& json) {
    if (json.IsNull()) return {};
    if (json.IsBool()) return json.AsBool();
    if (json.IsNumber()) return json.AsDouble();
    if (json.IsString()) return json.AsString();

    const ScriptTableRef table = base::Require(HostFramework::LuaManager::Current()->State()).NewTable();
    if (json.IsArray()) {
        for (int index = 0; const Json& entry : json.AsArray()) table.Set(++index, ScriptValueOf(entry));
    } else {
        for (const auto& [key, entry] : json.AsObject()) table.Set(key, ScriptValueOf(entry));
    }
    return table;
}

}  // namespace

RIVOD_BINDING(PlayerPrefsXWrap) {
    Class<PlayerPrefsX>(state, "PlayerPrefsX")
        .Constructor<>()
        .Function<&PlayerPrefsX::DeleteKey>("DeleteKey")
        .Function<&PlayerPrefsX::HasKey>("HasKey")
        .Function("Get",
                  [](std::string_view key) {
                      // The stored text is parsed for the script, and metered as it is: a value of its text takes
                      // some forty bytes once parsed.
                      const engine::WorkMeter parsing(true, 0);
                      return ScriptValueOf(PlayerPrefsX::Get(key));
                  })
        .Function("Set",
                  [](std::string_view key, const Variant& value) { PlayerPrefsX::Set(key, JsonOfScript().Of(value)); })
        .Function<&PlayerPrefsX::ChecIsNewDayByKey>("ChecIsNewDayByKey")
        .Function<&PlayerPrefsX::SaveNowTickByKey>("SaveNowTickByKey");
}

RIVOD_BINDING(DailyFlagWrap) {
    Library(state, "DailyFlag")
        .Function<&DailyFlag::HasFlag>("HasFlag")
        .Function<&DailyFlag::SetFlag>("SetFlag")
        .ServiceField<&DailyFlag::BeginTime>("BeginTime")
        .Property<&DailyFlag::ZeroClickRemained>("ZeroClickRemained");
}

RIVOD_BINDING(FileCacheManagerWrap) {
    Class<FileCacheManager>(state, "FileCacheManager")
        .Constructor<>()
        .Function<&FileCacheManager::GetFilePath>("GetFilePath")
        .Function<&FileCacheManager::DeleteFile>("DeleteFile")
        .Function<&FileCacheManager::DeleteFolder>("DeleteFolder")
        .Function<&FileCacheManager::GetChildFolders>("GetChildFolders")
        .Function<&FileCacheManager::GetContent>("GetContent")
        .Function<&FileCacheManager::WriteContent>("WriteContent")
        .Property<&FileCacheManager::Instance>("Instance");
}

}  // namespace rivod::binding
