#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "net/server_address.h"

namespace rivod::BrenkGame::Network {

/// One TCP connection to one server, which may be made again after it is lost. A thread of its own connects, writes
/// and receives; every call here belongs on the main thread.
class TcpClient {
public:
    TcpClient(std::string host, int port, bool compress);
    ~TcpClient();

    /// Every connection from now on starts both keystreams afresh from this key.
    void SetKey(std::string key) { m_key = std::move(key); }

    /// Closes any earlier connection and starts an attempt. Once that is done, Connected tells how it went.
    std::shared_ptr<engine::Operation> ConnectAsync();
    /// The same, waiting for the outcome.
    bool Connect();
    bool Connected() const;

    /// Dropped while not connected, before it can advance the keystream.
    void Send(std::string_view packet);
    std::optional<std::string> DequeuePacket();
    bool HasPackets() const;

    /// Gives what was sent a moment to leave, and returns when the thread has ended.
    void Close();

private:
    class Connection;

    void Enqueue(std::string packet);

    ServerAddress m_address;
    bool _compress;
    std::string m_key;
    std::unique_ptr<Connection> m_connection;

    mutable std::mutex m_receivedMutex;
    std::deque<std::string> _rcv_queue;
};

}  // namespace rivod::BrenkGame::Network
