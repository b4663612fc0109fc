#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resources/client.h"

namespace rivod::engine {
class Bundle;
}

/// Readers of the version data. Each gives nothing for a copy that is absent or unreadable.
namespace rivod::store {

/// Only the table's fourth row counts.
std::optional<ClientConfig> ParseClientConfigFile(std::string_view text);
/// The version data of an open version bundle, which is then closed; empty when it holds none.
std::string TakeClientJson(engine::Bundle& bundle);

/// The package's version bundle.
std::optional<ClientConfig> LoadVersionFileFromLocalABFile();
/// The store's version bundle.
std::optional<ClientConfig> LoadVersionFileFromCacheABFile();
/// The store's client.json.
std::optional<ClientConfig> LoadVersionFileFromCacheJsonFile();

}  // namespace rivod::store
