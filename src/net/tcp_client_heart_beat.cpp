#include "net/tcp_client_heart_beat.h"

#include "net/messages.pb.h"
#include "net/net.h"
#include "net/network_helper.h"

namespace rivod::BrenkGame::Network {

using Util::NetworkHelper;

engine::Routine TcpClientHeartBeat::Start(std::shared_ptr<TcpClientHeartBeat> heartBeat) {
    base::Log("心跳检测开始");
    heartBeat->OnSendPacket();
    heartBeat->OnRecvPacket();
    const auto listener = base::BindMethod(heartBeat, &TcpClientHeartBeat::OnDisconnect);
    Net::Instance()->OnDisconnectHandler += listener;
    while (!heartBeat->m_closed && heartBeat->Beat()) co_await engine::NextFrame{};
    Net::Instance()->OnDisconnectHandler -= listener;
    base::Log("心跳检测结束");
}

bool TcpClientHeartBeat::Beat() {
    const std::uint64_t now = NetworkHelper::GetTickCount();
    if (m_status == Status::PING_WAIT && now > m_lastReceive + kHeartBeatInterval) {
        SendPing();
    } else if (m_status == Status::PING_REPLY_WAIT && now > m_lastPing + kHeartBeatReplyTimeout) {
        Net::Instance()->Disconnect();
        return false;
    }
    if (now > m_lastSend + kHeartBeatInterval) SendPing();
    return true;
}

void TcpClientHeartBeat::SendPing() {
    Net::Instance()->Send(Packet::CLIENT_PING, Packet::ClientPing(), false);
    m_status = Status::PING_REPLY_WAIT;
    m_lastPing = NetworkHelper::GetTickCount();
}

void TcpClientHeartBeat::OnSendPacket() {
    m_lastSend = NetworkHelper::GetTickCount();
}

void TcpClientHeartBeat::OnRecvPacket() {
    m_lastReceive = NetworkHelper::GetTickCount();
    m_status = Status::PING_WAIT;
}

}  // namespace rivod::BrenkGame::Network
