#pragma once

#include <functional>
#include <memory>

#include "net/packet_data.h"

namespace rivod::serve {

using BrenkGame::Network::PacketData;

/// A client's connection, as the rules of the servers see it.
class Peer {
public:
    virtual ~Peer() = default;

    virtual void Write(const PacketData& packet) = 0;
    /// Hangs up once everything written has left.
    virtual void Close() = 0;

    /// Gets each packet. It may put another function in its own place.
    std::function<void(const PacketData&)> onPacket;
};

}  // namespace rivod::serve
