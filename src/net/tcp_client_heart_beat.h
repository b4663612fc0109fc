#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/routine.h"

namespace rivod::BrenkGame::Network {

/// Keeps the channel's connection alive with pings, and closes it when one goes unanswered.
class TcpClientHeartBeat {
public:
    enum class Status { NONE, PING_WAIT, PING_REPLY_WAIT };

    static constexpr std::uint64_t kHeartBeatInterval = 10000;
    static constexpr std::uint64_t kHeartBeatReplyTimeout = 5000;

    /// Runs until the heartbeat is closed or the connection is lost. A heartbeat is started only once.
    static engine::Routine Start(std::shared_ptr<TcpClientHeartBeat> heartBeat);
    void Close() { _closed = true; }

    void OnDisconnect() { _closed = true; }
    void OnSendPacket();
    void OnRecvPacket();

private:
    /// False when the connection has been given up.
    bool Beat();
    void SendPing();

    std::uint64_t _last_time_send = 0;
    std::uint64_t _last_time_recv = 0;
    std::uint64_t _last_time_wait = 0;
    Status _status = Status::NONE;
    bool _closed = false;
};

}  // namespace rivod::BrenkGame::Network
