#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivod::BrenkGame::Network {

struct ServerAddress {
    /// Splits "host:port" at its last colon; none when there is no such port.
    static std::optional<ServerAddress> Parse(std::string_view text);

    std::string host;
    int port = 0;
};

/// In random order, so that clients spread over the servers.
std::vector<std::string> Shuffled(std::vector<std::string> addresses);

}  // namespace rivod::BrenkGame::Network
