/*
 * Keeps one shared table from message id to handler and passes each body to the handler registered
 * for its id.
 */
#include "net/packet_handler.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace rivod::BrenkGame::Network {

void PacketHandlerFactory::Register(std::shared_ptr<PacketHandler> handler) {
    const std::uint16_t id = handler->id();
    engine::Service<PacketHandlerFactory>().handlers_[id] = std::move(handler);
}

// The body goes on as a view, so a handler must copy what it keeps beyond the call.
void PacketHandlerFactory::Process(std::uint16_t packetId, std::string_view content) {
    const auto& handlers = engine::Service<PacketHandlerFactory>().handlers_;
    const auto found = handlers.find(packetId);
    if (found == handlers.end()) return base::Log("[消息处理]消息未处理，消息ID = {0}", packetId);
    // A copy, because the handler may be replaced while it runs.
    std::shared_ptr(found->second)->OnMessage(content);
}

}  // namespace rivod::BrenkGame::Network
