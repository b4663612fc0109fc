#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace rivod::BrenkGame::Network {

/// Serves the messages of one id.
class PacketHandler {
public:
    explicit PacketHandler(std::uint16_t packetId) : m_packetId(packetId) {}
    virtual ~PacketHandler() = default;

    std::uint16_t id() const { return m_packetId; }
    /// Gets a packet's body.
    virtual void OnMessage(std::string_view content) = 0;

private:
    std::uint16_t m_packetId;
};

/// Owns the handlers and finds them by id.
class PacketHandlerFactory {
public:
    /// Replaces an earlier handler of the same id.
    static void Register(std::shared_ptr<PacketHandler> handler);
    /// An id without a handler is logged.
    static void Process(std::uint16_t packetId, std::string_view content);

private:
    std::map<std::uint16_t, std::shared_ptr<PacketHandler>> m_handlers;
};

}  // namespace rivod::BrenkGame::Network
