#include "resources/store/client_json.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "framework/config/config_table.h"
#include "framework/config/json_manager.h"
#include "resources/resource_manager.h"
#include "resources/store/store_paths.h"

namespace rivod::store {
namespace {

constexpr int kVersionRow = 3;

std::string TextOf(const ConfigRow& row, std::string_view column) {
    return row[column].IsString() ? row[column].AsString() : "";
}

std::optional<std::string> VersionTextOf(const std::filesystem::path& file, std::string_view errorWhenEmpty) {
    std::error_code ignored;
    const auto bundle = std::filesystem::exists(file, ignored) ? engine::Bundle::Open(file) : nullptr;
    if (!bundle) return std::nullopt;
    std::string text = ReadClientJsonFromABFile(*bundle);
    if (text.empty()) base::LogError(errorWhenEmpty);
    return text;
}

std::optional<ClientConfig> ReadVersionBundle(const std::filesystem::path& file) {
    return ParseClientConfigFile(VersionTextOf(file, "ReadClientJsonFromABFile_String Error 2").value_or(""));
}

}  // namespace

std::optional<ClientConfig> ParseClientConfigFile(std::string_view text) {
    const auto table = text.empty() ? nullptr : JsonManager::Parse2Table(text);
    std::optional<ClientConfig> config;
    if (!table || table->Count() <= kVersionRow) return config;
    base::Guarded([&] {
        const ConfigRow& row = table->UseRowByIndex(kVersionRow);
        config = ClientConfig{.Version = TextOf(row, "version"),
                              .FileServerUrl = TextOf(row, "urls"),
                              .AnalyticsAppID = TextOf(row, "tdappid"),
                              .Sdkid = row.GetInt("sdkid"),
                              .GameID = TextOf(row, "gameid"),
                              .LoadingGroupID = row.Contains("loading_group_id") ? row.GetInt("loading_group_id") : 1,
                              .LogoID = row.GetInt("logo_id")};
    });
    return config;
}

std::string ReadClientJsonFromABFile(engine::Bundle& bundle) {
    const auto asset = bundle.Load<engine::TextAsset>("client.json.bytes");
    std::string bytes = asset ? asset->Bytes() : "";
    bundle.Unload(true);
    return bytes;
}

std::optional<std::string> ReadABFile(const std::filesystem::path& file) {
    return VersionTextOf(file, "ReadClientJsonFromABFile_String Error");
}

std::optional<std::string> GetUrlFromUrls(const base::Json::Array& urls) {
    return urls.size() > 1 && urls[1].IsString() ? std::optional(urls[1].AsString()) : std::nullopt;
}

std::optional<ClientConfig> LoadABClientCofig() {
    return ParseClientConfigFile(HostFramework::ResourceManager::LoadConfig("client/client").value_or(""));
}

std::optional<ClientConfig> LoadVersionFileFromLocalABFile() {
    return ReadVersionBundle(PackageFile(kVersionBundle));
}

std::optional<ClientConfig> LoadVersionFileFromCacheABFile() {
    return ReadVersionBundle(StoreFile(kVersionBundle));
}

std::optional<ClientConfig> LoadVersionFileFromCacheJsonFile() {
    return ParseClientConfigFile(base::ReadFile(StoreFile(kClientJson)).value_or(""));
}

}  // namespace rivod::store
