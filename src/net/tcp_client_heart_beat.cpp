/*
 * Compares the times of the last send and receive with the clock once a frame. Ten seconds of
 * silence in either direction bring a ping, and five seconds without a packet after it bring a
 * disconnect; whatever arrives counts as the answer.
 */
#include "net/tcp_client_heart_beat.h"

#include "net/messages.pb.h"
#include "net/net.h"
#include "net/network_helper.h"

namespace rivod::BrenkGame::Network {

using Util::NetworkHelper;

// The routine's own copy of the pointer keeps the heartbeat alive until the loop has ended.
engine::Routine TcpClientHeartBeat::Start(std::shared_ptr<TcpClientHeartBeat> heartBeat) {
    base::Log("心跳检测开始");
    // Counting the start as traffic both ways keeps the first Beat from pinging at once, which
    // times of 0 would cause.
    heartBeat->OnSendPacket();
    heartBeat->OnRecvPacket();
    const auto listener = base::BindMethod(heartBeat, &TcpClientHeartBeat::OnDisconnect);
    Net::Instance()->OnDisconnectHandler += listener;
    while (!heartBeat->_closed && heartBeat->Beat()) co_await engine::NextFrame{};
    Net::Instance()->OnDisconnectHandler -= listener;
    base::Log("心跳检测结束");
}

bool TcpClientHeartBeat::Beat() {
    const std::uint64_t now = NetworkHelper::GetTickCount();
    if (_status == Status::PING_WAIT && now > _last_time_recv + kHeartBeatInterval) {
        SendPing();
    } else if (_status == Status::PING_REPLY_WAIT && now > _last_time_wait + kHeartBeatReplyTimeout) {
        Net::Instance()->Disconnect();
        return false;
    }
    if (now > _last_time_send + kHeartBeatInterval) SendPing();
    return true;
}

void TcpClientHeartBeat::SendPing() {
    Net::Instance()->Send(Packet::CLIENT_PING, Packet::ClientPing(), false);
    _status = Status::PING_REPLY_WAIT;
    _last_time_wait = NetworkHelper::GetTickCount();
}

void TcpClientHeartBeat::OnSendPacket() {
    _last_time_send = NetworkHelper::GetTickCount();
}

void TcpClientHeartBeat::OnRecvPacket() {
    _last_time_recv = NetworkHelper::GetTickCount();
    _status = Status::PING_WAIT;
}

}  // namespace rivod::BrenkGame::Network
