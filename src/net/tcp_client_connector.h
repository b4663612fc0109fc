#pragma once

#include <memory>

#include "engine/core/routine.h"

namespace rivod::BrenkGame::Network {

class TcpClient;

/// Takes a client through up to five timed attempts to connect, with growing waits between them.
class TcpClientConnector {
public:
    static constexpr std::uint64_t kConnectTimeout = 2000;

    explicit TcpClientConnector(std::shared_ptr<TcpClient> client) : _client(std::move(client)) {}

    /// The connector must outlive the routine.
    engine::Routine Connect();
    bool Connected() const { return m_connected; }

    /// Ends the routine at its next step, leaving the client alone.
    void Abandon() { m_abandoned = true; }

private:
    std::shared_ptr<TcpClient> _client;
    bool m_connected = false;
    bool m_abandoned = false;
};

}  // namespace rivod::BrenkGame::Network
