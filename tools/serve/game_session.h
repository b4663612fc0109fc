#pragma once

#include <deque>
#include <map>

#include "base/error.h"
#include "net/messages.pb.h"
#include "net/protobuf_serializer.h"
#include "peer.h"

namespace rivod::serve {

using BrenkGame::Network::PacketHead;

std::int64_t NowMilliseconds();
PacketData MakePacket(PacketHead head, const google::protobuf::Message& message);

/// Throws Error for a body that is no such message.
template <class Message>
Message Read(const PacketData& packet) {
    return base::Require(BrenkGame::Util::ProtobufSerializer::Deserialize<Message>(packet.body));
}

struct Role {
    std::uint64_t id;
    std::string nickname;
    int kind;
    std::uint64_t created;
    std::map<std::uint32_t, std::int64_t> values;
};

/// An account's stay on the game server, from its login to its logout. It outlasts a dropped connection, and numbers
/// and keeps its packets as the client does.
class GameSession {
public:
    GameSession(std::uint64_t account, std::vector<Role>& roles, int queueLength);

    /// Both answer the token request that came with `head`.
    void Begin(const std::shared_ptr<Peer>& peer, PacketHead head);
    void Resume(const std::shared_ptr<Peer>& peer, PacketHead head);
    void Receive(const Peer& from, const PacketData& packet);
    void End(Packet::LogoutNtf::Reason reason);
    bool HasEnded() const { return m_ended; }

private:
    void Send(Packet::ID id, const google::protobuf::Message& message);
    void Transmit(PacketData packet);
    void Forget(PacketHead acknowledging);
    void HangUp();

    void ReportQueue();
    void ListRoles();
    void CreateRole(const Packet::CreateRoleReq& request);
    void RemoveRole(std::uint64_t id);
    void EnterRole(std::uint64_t id);
    void SendGuild();
    void RunScriptCall(const std::string& call);
    Role* FindRole(std::uint64_t id);

    std::uint64_t m_account;
    std::vector<Role>& m_roles;
    std::uint64_t m_entered = 0;
    int m_waiting;
    bool m_ended = false;

    std::weak_ptr<Peer> m_peer;
    std::deque<PacketData> m_kept;
    std::uint16_t m_sent = 0;
    std::uint16_t m_received = 0;
};

}  // namespace rivod::serve
