/*
 * Converts packets between raw bytes and a head of three little-endian 16-bit words with the body
 * behind it, and compares sequence numbers that start again at 0 after 65535.
 */
#include "net/packet_data.h"

#include "base/error.h"

namespace rivod::BrenkGame::Network {

PacketHead PacketHead::ParseFromArray(std::string_view data) {
    if (data.size() < kLength) throw base::Error("a packet of {0} bytes is shorter than its head", data.size());
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[at]) | static_cast<std::uint8_t>(data[at + 1])
                                                                                    << 8);
    };
    return {word(0), word(2), word(4)};
}

std::string PacketHead::ToArray() const {
    std::string bytes;
    for (const std::uint16_t word : {id, seq, ack}) bytes += {static_cast<char>(word), static_cast<char>(word >> 8)};
    return bytes;
}

bool PacketHead::Acknowledges(std::uint16_t sent) const {
    // The difference is computed as int, so it can be as large as 65535. For ack 2 and sent 65534
    // it is 65532, which means a wrap, and the smaller ack is then the later one.
    const bool hasWrapped = std::abs(ack - sent) >= 0x8000;
    return hasWrapped ? ack <= sent : ack >= sent;
}

PacketData PacketData::ParseFromArray(std::string_view data) {
    const PacketHead head = PacketHead::ParseFromArray(data);
    return {head, std::string(data.substr(PacketHead::kLength))};
}

}  // namespace rivod::BrenkGame::Network
