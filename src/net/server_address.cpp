/*
 * Splits address text into host and port, and shuffles address lists with the engine's random
 * service.
 */
#include "net/server_address.h"

#include <charconv>

#include "engine/core/runtime.h"
#include "engine/math/random.h"

namespace rivod::BrenkGame::Network {

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == text.npos) return std::nullopt;
    std::uint16_t port = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, port);
    // The digits must fit 16 bits and reach the end of the text, so "host:", "host:80x" and
    // "host:70000" all give none.
    if (error != std::errc() || stop != end) return std::nullopt;
    return ServerAddress{std::string(text.substr(0, colon)), port};
}

std::vector<std::string> Shuffled(std::vector<std::string> addresses) {
    const int count = static_cast<int>(addresses.size());
    // The last slot has nothing left to swap with, and an empty list skips the loop.
    for (int i = 0; i + 1 < count; ++i) {
        std::swap(addresses[i], addresses[engine::Service<engine::Random>().Range(i, count)]);
    }
    return addresses;
}

}  // namespace rivod::BrenkGame::Network
