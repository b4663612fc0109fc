#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace rivod::BrenkGame::Network {

/// Serves the messages of one id.
class PacketHandler {
public:
    explicit PacketHandler(std::uint16_t packetId) : packetid_(packetId) {}
    virtual ~PacketHandler() = default;

    std::uint16_t id() const { return packetid_; }
    /// Gets a packet's body.
    virtual void OnMessage(std::string_view content) = 0;

private:
    std::uint16_t packetid_;
};

/// Owns the handlers and finds them by id.
class PacketHandlerFactory {
public:
    /// Replaces an earlier handler of the same id.
    static void Register(std::shared_ptr<PacketHandler> handler);
    /// An id without a handler is logged.
    static void Process(std::uint16_t packetId, std::string_view content);

private:
    std::map<std::uint16_t, std::shared_ptr<PacketHandler>> handlers_;
};

}  // namespace rivod::BrenkGame::Network
