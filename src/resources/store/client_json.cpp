/*
 * Turns the client's version table into a ClientConfig, from whichever copy the caller picks: the
 * resident bundle, a bundle file in the package or the store, or the store's plain JSON file. The
 * loaders fetch the text first and hand it to ParseClientConfigFile, for which empty text means an
 * absent copy, so a missing file gives nothing and no parse error in the log. Bundle files are
 * opened, read and unloaded within one call. No state is kept between calls.
 */
#include "resources/store/client_json.h"

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "framework/config/config_table.h"
#include "framework/config/json_manager.h"
#include "resources/resource_manager.h"
#include "resources/store/store_paths.h"

namespace rivod::store {
namespace {

// Counted from zero, so a table with three rows is refused and one with four is read at its last
// row.
constexpr int kVersionRow = 3;

// A value that is not a string gives empty text instead of an error: a number under "version"
// leaves Version empty.
std::string TextOf(const ConfigRow& row, std::string_view column) {
    return row[column].IsString() ? row[column].AsString() : "";
}

// Nothing means that the file is absent or did not open, an empty string that it opened without
// giving any text. ReadABFile passes this difference on, while ReadVersionBundle treats both as
// empty text.
std::optional<std::string> VersionTextOf(const std::filesystem::path& file, std::string_view errorWhenEmpty) {
    std::error_code ignored;
    // With the error_code overload a failed query counts as an absent file instead of throwing.
    const auto bundle = std::filesystem::exists(file, ignored) ? engine::Bundle::Open(file) : nullptr;
    if (!bundle) return std::nullopt;
    std::string text = ReadClientJsonFromABFile(*bundle);
    if (text.empty()) base::LogError(errorWhenEmpty);
    return text;
}

std::optional<ClientConfig> ReadVersionBundle(const std::filesystem::path& file) {
    return ParseClientConfigFile(VersionTextOf(file, "ReadClientJsonFromABFile_String Error 2").value_or(""),
                                 base::Format("client.json of the bundle {0}", file.generic_string()));
}

ClientConfig ReadVersionRow(std::string_view text) {
    ConfigTable table = JsonManager::ParseConfigRows(text);
    if (table.Count() <= kVersionRow) throw base::Error("it has no row {0}", kVersionRow);
    const ConfigRow& row = table.UseRowByIndex(kVersionRow);
    // A row without loading_group_id yields 1, whereas an explicit 0 stays 0.
    return ClientConfig{.Version = TextOf(row, "version"),
                        .FileServerUrl = TextOf(row, "urls"),
                        .AnalyticsAppID = TextOf(row, "tdappid"),
                        .Sdkid = row.GetInt("sdkid"),
                        .GameID = TextOf(row, "gameid"),
                        .LoadingGroupID = row.Contains("loading_group_id") ? row.GetInt("loading_group_id") : 1,
                        .LogoID = row.GetInt("logo_id")};
}

}  // namespace

std::optional<ClientConfig> ParseClientConfigFile(std::string_view text, std::string_view place) {
    if (text.empty()) return std::nullopt;
    try {
        return ReadVersionRow(text);
    } catch (const base::Error& error) {
        // Only base::Error ends here, such as the one for a table that is too short; an exception
        // of another type goes on to the caller.
        base::LogError("{0} could not be read: {1}. The file server stays {2}", place, error.what(),
                       Client::FileServerUrl());
        return std::nullopt;
    }
}

std::string ReadClientJsonFromABFile(engine::Bundle& bundle) {
    const auto asset = bundle.Load<engine::TextAsset>("client.json.bytes");
    std::string bytes = asset ? asset->Bytes() : "";
    // The bytes already sit in a string of their own, so the result doesn't depend on the bundle
    // staying loaded.
    bundle.Unload(true);
    return bytes;
}

std::optional<std::string> ReadABFile(const std::filesystem::path& file) {
    return VersionTextOf(file, "ReadClientJsonFromABFile_String Error");
}

// A list with one entry gives nothing; the first entry is never used instead.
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
    const std::filesystem::path file = StoreFile(kClientJson);
    return ParseClientConfigFile(base::ReadFile(file).value_or(""),
                                 base::Format("the stored {0}", file.generic_string()));
}

}  // namespace rivod::store
