#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "resources/client.h"

namespace rivod::engine {
class Bundle;
}

/// Readers of the version data. Each gives nothing for a copy that is absent or unreadable.
namespace rivod::store {

/// Only the table's fourth row counts. A text that is there but can't be read is logged, with `place` and the file
/// server that the client keeps using.
std::optional<ClientConfig> ParseClientConfigFile(std::string_view text, std::string_view place = "client.json");
/// The version data of an open version bundle, which is then closed; empty when it holds none.
std::string ReadClientJsonFromABFile(engine::Bundle& bundle);
/// The same for a bundle's file; nothing only when that does not open.
std::optional<std::string> ReadABFile(const std::filesystem::path& file);
/// The second of a list of URLs, when it is a text.
std::optional<std::string> GetUrlFromUrls(const base::Json::Array& urls);

/// The version bundle that the bundle start-up has made resident.
std::optional<ClientConfig> LoadABClientCofig();
/// The package's version bundle.
std::optional<ClientConfig> LoadVersionFileFromLocalABFile();
/// The store's version bundle.
std::optional<ClientConfig> LoadVersionFileFromCacheABFile();
/// The store's client.json.
std::optional<ClientConfig> LoadVersionFileFromCacheJsonFile();

}  // namespace rivod::store
