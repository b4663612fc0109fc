#include "net/net.h"

#include "engine/platform/settings.h"
#include "net/framer.h"
#include "net/packet_handler.h"
#include "net/protobuf_serializer.h"
#include "net/tcp_client.h"
#include "net/tcp_client_connector.h"
#include "net/tcp_client_heart_beat.h"

namespace rivod {

using namespace BrenkGame::Network;

RIVOD_COMPONENT(Net, "Net");

engine::Handle<Net> Net::Instance() {
    auto& instance = engine::Service<engine::Handle<Net>>();
    if (!instance) {
        instance = engine::SceneObject::Create("Net")->AddComponent<Net>();
        engine::KeepAcrossLoads(instance->Object());
    }
    return instance;
}

engine::Routine Net::Open(std::vector<std::string> urls) {
    const engine::Handle<Net> self = this;
    Close();
    urls = Shuffled(std::move(urls));
    for (const std::string& url : urls) {
        base::Log("服务器[{0}]连接中...", url);
        const std::optional<ServerAddress> address = ServerAddress::Parse(url);
        if (!address) continue;
        Close();
        const auto client = m_client = std::make_shared<TcpClient>(address->host, address->port, true);
        co_await Connect();
        if (!self || m_connected || m_client != client) co_return;
    }
}

engine::Routine Net::Open(std::string host, int port) {
    Close();
    m_client = std::make_shared<TcpClient>(std::move(host), port, true);
    co_await Connect();
}

engine::Routine Net::Connect() {
    if (!m_client) co_return;
    AbandonConnecting();
    m_client->Close();
    m_connected = false;

    std::optional<std::string> key = ParseNetworkKey(engine::CurrentSettings().networkKey);
    if (!key) {
        base::LogError("the settings hold no network_key, so the client can't connect");
        co_return;
    }
    m_client->SetKey(std::move(*key));

    // The routine runs on its caller's component, so the channel may be gone when it wakes.
    const engine::Handle<Net> self = this;
    const auto connector = m_connector = std::make_shared<TcpClientConnector>(m_client);
    co_await connector->Connect();
    if (self && m_connector == connector) m_connected = connector->Connected();
}

void Net::AbandonConnecting() {
    if (const auto connector = std::exchange(m_connector, nullptr)) connector->Abandon();
}

void Net::Send(std::uint16_t msgid, const google::protobuf::Message& msg, bool retrans) {
    std::optional<std::string> body = BrenkGame::Util::ProtobufSerializer::Serialize(msg);
    if (!body) return;
    PacketData packet{{msgid, m_reverifying ? std::uint16_t{1} : ++m_seq, m_ack}, std::move(*body)};
    Send(packet.ToArray());
    if (retrans) m_kept.push_back(std::move(packet));
}

void Net::Send(std::string_view packet) {
    if (m_heartBeat) m_heartBeat->OnSendPacket();
    // A socket that has only just connected must first carry the request of whoever is connecting.
    if (m_client && m_connected) m_client->Send(packet);
}

void Net::RetransCmd() {
    for (PacketData& packet : m_kept) {
        packet.head.seq = ++m_seq;
        packet.head.ack = m_ack;
        Send(packet.ToArray());
    }
}

void Net::Disconnect() {
    if (m_client) m_client->Close();
}

void Net::Close() {
    if (!m_client) return;
    AbandonConnecting();
    std::exchange(m_client, nullptr)->Close();
    CloseHeartBeat();
    m_kept.clear();
    m_seq = m_ack = 0;
    m_connected = false;
}

void Net::StartHeartBeat() {
    CloseHeartBeat();
    m_heartBeat = std::make_shared<TcpClientHeartBeat>();
    StartRoutine(TcpClientHeartBeat::Start(m_heartBeat));
}

void Net::CloseHeartBeat() {
    if (const auto heartBeat = std::exchange(m_heartBeat, nullptr)) heartBeat->Close();
}

void Net::OnUpdate() {
    while (m_client) {
        const std::optional<std::string> packet = m_client->DequeuePacket();
        if (!packet) break;
        if (m_heartBeat) m_heartBeat->OnRecvPacket();
        OnRecvPacket(PacketData::ParseFromArray(*packet));
    }
    // A server's last words come before the news that it has hung up.
    if (m_client && m_connected && !m_client->Connected() && !m_client->HasPackets()) {
        m_connected = false;
        OnDisconnect();
    }
}

void Net::OnRecvPacket(const PacketData& packet) {
    if (std::exchange(m_restoresSeq, false)) m_seq = packet.head.ack;
    m_ack = packet.head.seq;
    while (!m_kept.empty() && packet.head.Acknowledges(m_kept.front().head.seq)) m_kept.pop_front();
    PacketHandlerFactory::Process(packet.head.id, packet.body);
}

}  // namespace rivod
