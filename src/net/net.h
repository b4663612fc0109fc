#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "net/packet_data.h"

namespace google::protobuf {
class Message;
}

namespace rivod {

namespace BrenkGame::Network {
class TcpClient;
class TcpClientConnector;
class TcpClientHeartBeat;
}  // namespace BrenkGame::Network

/// The one channel to the login and game servers. It numbers and acknowledges messages, keeps those that must survive
/// a lost connection, and once a frame hands what has arrived to the PacketHandlerFactory.
class Net : public engine::Component {
public:
    /// Made on first use, on an object that outlives scene loads.
    static engine::Handle<Net> Instance();

    // Await any of these three, then ask Connected. A Close or another of them ends one that is still trying.
    /// Tries "host:port" addresses in random order; a malformed one counts as failed.
    engine::Routine Open(std::vector<std::string> urls);
    /// Starts afresh, with a new client and new counters.
    engine::Routine Open(std::string host, int port);
    /// Connects the same client again, keeping counters and packets. Needs the settings' network key.
    engine::Routine Connect();
    bool Connected() const { return _connected; }

    /// With `retrans` the packet is kept until it is acknowledged, even when it could not be written.
    void Send(std::uint16_t msgid, const google::protobuf::Message& msg, bool retrans);
    void Send(std::string_view packet);

    /// Closes only the socket: the loss is reported in the next frame.
    void Disconnect();
    /// Drops the connection, its counters and the kept packets without reporting a loss.
    void Close();

    void StartHeartBeat();
    void CloseHeartBeat();

    // A re-login uses these in this order, with Connect after the second.
    /// The next packet's acknowledgement becomes the send counter.
    void ResetSeqAndWaitRestore() { _seq_restore_wait = true; }
    /// Until RetransCmd or Close, messages that are kept wait unwritten: sent now and again then, they would count
    /// twice.
    void HoldKeptMessages() { _holds_kept = true; }
    /// While set, messages carry the number 1 and leave the counter alone.
    void SetUseReverifyingSeq(bool use) { _use_reverifying_seq = use; }
    /// Sends every kept packet again under a new number.
    void RetransCmd();

    void OnDisconnect() { OnDisconnectHandler(); }

    base::Action<> OnDisconnectHandler;

private:
    void OnUpdate() override;
    void OnDestroy() override { Close(); }

    void AbandonConnecting();
    void OnRecvPacket(const BrenkGame::Network::PacketData& packet);

    std::shared_ptr<BrenkGame::Network::TcpClient> _client;
    std::shared_ptr<BrenkGame::Network::TcpClientConnector> _connector;
    std::shared_ptr<BrenkGame::Network::TcpClientHeartBeat> _client_heartbeat;
    std::deque<BrenkGame::Network::PacketData> _snd_queue;
    std::uint16_t _seq = 0;
    std::uint16_t _ack = 0;
    bool _seq_restore_wait = false;
    bool _holds_kept = false;
    bool _use_reverifying_seq = false;
    bool _connected = false;
};

}  // namespace rivod
