/*
 * Keeps one list of zone and level pairs in memory, held by an engine service, and stores it in
 * the preferences as a JSON array under a single key. Reading tolerates a missing key or damaged
 * text, and Add writes the whole list back after each change.
 */
#include "login/road/login_record.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/core/runtime.h"
#include "framework/storage/player_prefs_x.h"
#include "launch/config/launch_json.h"

namespace rivod {
namespace {

using Data = LoginRecord::Data;

constexpr std::string_view kPreference = "LoginRecord";

std::vector<Data> ReadStored() {
    std::vector<Data> records;
    if (!PlayerPrefsX::HasKey(kPreference)) return records;
    try {
        const base::Json stored = PlayerPrefsX::Get(kPreference);
        for (const base::Json& record : stored.AsArray()) {
            records.push_back({launch_json::Int(record, "zone"), launch_json::Int(record, "level")});
        }
    } catch (const base::Error& error) {
        base::LogWarning("the stored login records are damaged: {0}", error.what());
    }
    return records;
}

struct Records {
    std::vector<Data> list = ReadStored();
};

std::vector<Data>& List() {
    return engine::Service<Records>().list;
}

Data* Find(int zone) {
    const auto found = std::ranges::find(List(), zone, &Data::zone);
    // The end iterator becomes null here, so callers test a pointer and need no access to the
    // list.
    return found == List().end() ? nullptr : &*found;
}

}  // namespace

const std::vector<Data>& LoginRecord::GetAll() {
    return List();
}

const Data* LoginRecord::Get(int zone) {
    return Find(zone);
}

void LoginRecord::Add(Data data) {
    // With {3, 1} in the list, adding {3, 5} overwrites it in place, while {4, 1} goes to the end,
    // where growth may invalidate pointers from Get.
    if (Data* known = Find(data.zone)) {
        *known = data;
    } else {
        List().push_back(data);
    }
    Save();
}

void LoginRecord::Save() {
    base::Json::Array stored;
    for (const Data& record : List()) {
        stored.push_back(base::Json::Object{{"zone", record.zone}, {"level", record.level}});
    }
    PlayerPrefsX::Set(kPreference, std::move(stored));
}

void LoginRecord::Load() {
    List() = ReadStored();
}

}  // namespace rivod
