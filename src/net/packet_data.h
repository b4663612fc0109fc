#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rivod::BrenkGame::Network {

struct PacketHead {
    static constexpr std::size_t kLength = 6;

    /// Throws Error for fewer than six bytes.
    static PacketHead ParseFromArray(std::string_view data);
    std::string ToArray() const;

    /// Whether this packet's `ack` covers a packet that was sent as `sent`. The numbers wrap.
    bool Acknowledges(std::uint16_t sent) const;

    std::uint16_t id = 0;
    std::uint16_t seq = 0;
    /// The last `seq` that the sender has received.
    std::uint16_t ack = 0;
};

struct PacketData {
    /// Throws Error for fewer than six bytes.
    static PacketData ParseFromArray(std::string_view data);
    std::string ToArray() const { return head.ToArray() + body; }

    PacketHead head;
    std::string body;
};

}  // namespace rivod::BrenkGame::Network
