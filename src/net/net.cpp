/*
 * Runs one connection: Open makes a client, Connect gives it the key and waits for a connector,
 * and Send numbers messages and writes them. OnUpdate drains the client's packets, and
 * OnRecvPacket takes their counters before handing them on. Kept packets stay in `_snd_queue`
 * until acknowledged, and RetransCmd renumbers and resends what is left. State may change while a
 * routine waits, so it compares the client or connector it started with to the current one.
 */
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
        const auto client = _client = std::make_shared<TcpClient>(address->host, address->port, true);
        co_await Connect();
        // `self` is tested first, as the members are gone with the component. A different
        // `_client` means that a Close or another Open took over, so this one must not go on to
        // its next address.
        if (!self || _connected || _client != client) co_return;
    }
}

engine::Routine Net::Open(std::string host, int port) {
    Close();
    _client = std::make_shared<TcpClient>(std::move(host), port, true);
    co_await Connect();
}

engine::Routine Net::Connect() {
    if (!_client) co_return;
    AbandonConnecting();
    _client->Close();
    _connected = false;

    std::optional<std::string> key = ParseNetworkKey(engine::CurrentSettings().networkKey);
    if (!key) {
        base::LogError("the settings hold no network_key, so the client can't connect");
        co_return;
    }
    _client->SetKey(std::move(*key));

    // The routine runs on its caller's component, so the channel may be gone when it wakes.
    const engine::Handle<Net> self = this;
    const auto connector = _connector = std::make_shared<TcpClientConnector>(_client);
    co_await connector->Connect();
    // A connector that was replaced or abandoned meanwhile must not set the flag for its
    // successor.
    if (self && _connector == connector) _connected = connector->Connected();
}

void Net::AbandonConnecting() {
    if (const auto connector = std::exchange(_connector, nullptr)) connector->Abandon();
}

void Net::Send(std::uint16_t msgid, const google::protobuf::Message& msg, bool retrans) {
    std::optional<std::string> body = BrenkGame::Util::ProtobufSerializer::Serialize(msg);
    if (!body) return;
    // `_seq` is not raised here. With it at 7, two held messages both get 8; if it still stands
    // there, RetransCmd sends them as 8 and 9.
    if (retrans && _holds_kept) {
        // Any number that the server has not seen will do until then.
        return _snd_queue.push_back({{msgid, static_cast<std::uint16_t>(_seq + 1), _ack}, std::move(*body)});
    }
    PacketData packet{{msgid, _use_reverifying_seq ? std::uint16_t{1} : ++_seq, _ack}, std::move(*body)};
    Send(packet.ToArray());
    if (retrans) _snd_queue.push_back(std::move(packet));
}

void Net::Send(std::string_view packet) {
    if (_client_heartbeat) _client_heartbeat->OnSendPacket();
    // A socket that has only just connected must first carry the request of whoever is connecting.
    if (_client && _connected) _client->Send(packet);
}

void Net::RetransCmd() {
    _holds_kept = false;
    for (PacketData& packet : _snd_queue) {
        // The queue's own entry is renumbered, so that a later acknowledgement is compared with
        // the number last sent. The overload for raw packets doesn't queue it a second time.
        packet.head.seq = ++_seq;
        packet.head.ack = _ack;
        Send(packet.ToArray());
    }
}

void Net::Disconnect() {
    // `_connected` stays set, which is how OnUpdate notices the loss.
    if (_client) _client->Close();
}

void Net::Close() {
    _holds_kept = false;
    if (!_client) return;
    AbandonConnecting();
    std::exchange(_client, nullptr)->Close();
    CloseHeartBeat();
    _snd_queue.clear();
    _seq = _ack = 0;
    _connected = false;
}

void Net::StartHeartBeat() {
    CloseHeartBeat();
    _client_heartbeat = std::make_shared<TcpClientHeartBeat>();
    StartRoutine(TcpClientHeartBeat::Start(_client_heartbeat));
}

void Net::CloseHeartBeat() {
    if (const auto heartBeat = std::exchange(_client_heartbeat, nullptr)) heartBeat->Close();
}

void Net::OnUpdate() {
    // A handler may close the connection, so the client is checked again before each packet.
    while (_client) {
        const std::optional<std::string> packet = _client->DequeuePacket();
        if (!packet) break;
        if (_client_heartbeat) _client_heartbeat->OnRecvPacket();
        OnRecvPacket(PacketData::ParseFromArray(*packet));
    }
    // A server's last words come before the news that it has hung up.
    if (_client && _connected && !_client->Connected() && !_client->HasPackets()) {
        // Cleared before the report, so that the loss is told once and a handler may start
        // connecting again.
        _connected = false;
        OnDisconnect();
    }
}

void Net::OnRecvPacket(const PacketData& packet) {
    // If the packet acknowledges 41, the next normally numbered message goes out as 42.
    if (std::exchange(_seq_restore_wait, false)) _seq = packet.head.ack;
    // Updated before the handler runs, so that a reply sent from it acknowledges this packet.
    _ack = packet.head.seq;
    while (!_snd_queue.empty() && packet.head.Acknowledges(_snd_queue.front().head.seq)) _snd_queue.pop_front();
    PacketHandlerFactory::Process(packet.head.id, packet.body);
}

}  // namespace rivod
