#include "engine/platform/settings.h"

#include "base/error.h"
#include "base/files.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

constexpr int kLargestScreenSide = 16384;
constexpr std::size_t kNetworkKeyDigits = 16;

const base::Json* FindPath(const base::Json& root, std::string_view path) {
    const std::size_t dot = path.find('.');
    const base::Json* member = root.Find(path.substr(0, dot));
    return member && dot != path.npos ? FindPath(*member, path.substr(dot + 1)) : member;
}

int IntegerIn(const base::Json& value, int lowest, int highest = std::numeric_limits<int>::max()) {
    const int number = value.AsInt();
    if (number < lowest || number > highest) throw base::Error("{0} is not from {1} to {2}", number, lowest, highest);
    return number;
}

Platform ReadPlatform(const std::string& name) {
    if (name == "Android") return Platform::Android;
    if (name == "iOS") return Platform::iOS;
    throw base::Error(R"(expected "Android" or "iOS")");
}

Reachability ReadReachability(const std::string& name) {
    if (name == "none") return Reachability::None;
    if (name == "carrier") return Reachability::Carrier;
    if (name == "wifi") return Reachability::LocalNetwork;
    throw base::Error(R"(expected "none", "carrier" or "wifi")");
}

const std::string& ReadNetworkKey(const std::string& key) {
    if (key.size() != kNetworkKeyDigits || key.find_first_not_of("0123456789abcdefABCDEF") != key.npos) {
        throw base::Error("expected {0} hexadecimal digits", kNetworkKeyDigits);
    }
    return key;
}

const std::string& ReadAddress(const std::string& address) {
    const std::size_t colon = address.rfind(':');
    if (colon == address.npos || colon + 1 == address.size() ||
        address.find_first_not_of("0123456789", colon + 1) != address.npos) {
        throw base::Error(R"("{0}" is not "host:port")", address);
    }
    return address;
}

void ReadKeys(Settings& s, const std::filesystem::path& folder) {
    using Json = base::Json;
    const auto key = [&](std::string_view path, const std::function<void(const Json&)>& read) {
        try {
            if (const Json* value = FindPath(s.raw, path)) read(*value);
        } catch (const base::Error& error) {
            throw base::Error(R"("{0}": {1})", path, error.what());
        }
    };
    const auto text = [&](std::string_view path, std::string& field) {
        key(path, [&](const Json& value) { field = value.AsString(); });
    };
    const auto integer = [&](std::string_view path, int& field, int lowest) {
        key(path, [&](const Json& value) { field = IntegerIn(value, lowest); });
    };

    key("platform", [&](const Json& value) { s.platform = ReadPlatform(value.AsString()); });
    text("version", s.version);
    integer("version_code", s.versionCode, 0);
    key("screen", [&](const Json& value) {
        if (value.AsArray().size() != 2) throw base::Error("expected [width, height]");
        s.screenWidth = IntegerIn(value.AsArray()[0], 1, kLargestScreenSide);
        s.screenHeight = IntegerIn(value.AsArray()[1], 1, kLargestScreenSide);
    });
    key("dpi", [&](const Json& value) { s.dpi = std::max(0.0f, value.AsFloat()); });
    integer("memory_mb", s.memoryMb, 0);
    integer("api_level", s.apiLevel, 0);
    text("model", s.model);
    text("language", s.language);
    key("reachability", [&](const Json& value) { s.reachability = ReadReachability(value.AsString()); });
    key("network_key", [&](const Json& value) { s.networkKey = ReadNetworkKey(value.AsString()); });
    key("channel", [](const Json& value) { value.AsObject(); });
    integer("channel.type", s.channel.type, 0);
    text("channel.name", s.channel.name);
    text("channel.user_id", s.channel.userId);
    text("channel.user_name", s.channel.userName);
    text("channel.token", s.channel.token);
    key("redirects", [&](const Json& value) {
        for (const auto& [from, to] : value.AsObject()) {
            s.redirects.emplace_back(ReadAddress(from), ReadAddress(to.AsString()));
        }
    });
    integer("request_timeout", s.requestTimeout, 1);
    integer("launch_file_timeout", s.launchFileTimeout, 1);
    key("certificates", [&](const Json& value) { s.certificates = folder / value.AsString(); });
    key("keyring", [&](const Json& value) { s.keyring = value.AsBool(); });
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    try {
        const auto text = base::ReadFile(file);
        if (!text) throw base::Error("the file can't be read");
        Settings settings;
        settings.raw = base::Json::Parse(*text);
        if (!settings.raw.IsObject()) throw base::Error("expected a JSON object");
        ReadKeys(settings, std::filesystem::absolute(file).parent_path());
        return settings;
    } catch (const base::Error& error) {
        throw base::Error("{0}: {1}", file, error.what());
    }
}

std::string Settings::Text(std::string_view path, std::string_view fallback) const {
    const base::Json* value = FindPath(raw, path);
    return value && value->IsString() ? value->AsString() : std::string(fallback);
}

std::string Settings::Resolve(const std::string& hostAndPort) const {
    for (const auto& [from, to] : redirects) {
        if (from == hostAndPort) return to;
    }
    return hostAndPort;
}

Settings& CurrentSettings() {
    return Service<Settings>();
}

}  // namespace rivod::engine
