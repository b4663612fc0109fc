/*
 * Keeps one player's session going across connections and answers its requests about roles and
 * script calls. Send numbers each packet and keeps it until the client acknowledges it, and
 * Transmit writes it if a connection is there. Receive takes only the next packet in turn from the
 * current connection, notes it, forgets what it acknowledges and then acts on it. Begin starts the
 * session on its first connection, Resume moves it to a new one and repeats what was not
 * acknowledged, and End sends a notice and hangs up.
 */
#include "game_session.h"

#include <chrono>
#include <sstream>

namespace rivod::serve {
namespace {

// In bytes, not characters: in UTF-8, 36 bytes hold 12 characters of three bytes each.
constexpr std::size_t kLongestNickname = 36;
/// Diamonds, level, fighting power and VIP level.
const std::map<std::uint32_t, std::int64_t> kStartingValues{{1, 300}, {5, 1}, {6, 1200}, {17, 0}};
constexpr int kQuietSource = -1;
constexpr int kScriptSource = 1;

// A template because the player's and the guild's messages are unrelated generated types that
// merely share these setters.
template <class Sync>
Sync ValuesSync(const std::map<std::uint32_t, std::int64_t>& values, int source) {
    Sync sync;
    for (const auto& [key, value] : values) {
        Packet::Value& entry = *sync.add_values();
        entry.set_key(key);
        entry.set_value(value);
    }
    sync.set_source(source);
    return sync;
}

template <class Sync>
Sync VarSync(std::uint32_t group, std::uint32_t id, std::int64_t value) {
    Sync sync;
    Packet::Var& entry = *sync.add_vars();
    // The group fills the upper 32 bits and the id the lower: group 1 and id 2 give 4294967298.
    // The group is widened first, as shifting a 32-bit value by 32 is undefined.
    entry.set_key(std::uint64_t{group} << 32 | id);
    entry.set_value(value);
    return sync;
}

}  // namespace

std::int64_t NowMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

PacketData MakePacket(PacketHead head, const google::protobuf::Message& message) {
    return {head, base::Require(BrenkGame::Util::ProtobufSerializer::Serialize(message))};
}

GameSession::GameSession(std::uint64_t account, std::vector<Role>& roles, int queueLength)
    : m_account(account), m_roles(roles), m_waiting(queueLength) {}

void GameSession::Begin(const std::shared_ptr<Peer>& peer, PacketHead head) {
    m_peer = peer;
    // Set before the first Send, so that the replies already acknowledge the login packet.
    m_received = head.seq;
    Send(Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep());
    Packet::ServerTimeSync time;
    time.set_time(NowMilliseconds());
    time.set_local_time(time.time());
    Send(Packet::SERVERTIME_SYNC, time);
    ReportQueue();
}

// The old connection is let go first, so Receive ignores whatever still comes in on it. With 5, 6
// and 7 kept and 5 acknowledged, 6 and 7 are sent again under their old numbers. The login reply
// goes straight to the peer, so it takes no number of its own and is not kept.
void GameSession::Resume(const std::shared_ptr<Peer>& peer, PacketHead head) {
    HangUp();
    m_peer = peer;
    Forget(head);
    // The reply keeps the number that the client has acknowledged, so that what follows keeps its own.
    peer->Write(MakePacket({Packet::TOKEN_LOGIN_REP, head.ack, m_received}, Packet::TokenLoginRep()));
    for (const PacketData& packet : m_kept) Transmit(packet);
}

void GameSession::End(Packet::LogoutNtf::Reason reason) {
    Packet::LogoutNtf notice;
    notice.set_reason(reason);
    // Has to precede HangUp, after which there is no peer to write to.
    Send(Packet::LOGOUT_NTF, notice);
    m_ended = true;
    HangUp();
}

void GameSession::HangUp() {
    // The peer is emptied before it is closed, so a second call does nothing. The session itself
    // goes on: later packets are kept for a Resume.
    if (const auto peer = std::exchange(m_peer, {}).lock()) peer->Close();
}

void GameSession::Send(Packet::ID id, const google::protobuf::Message& message) {
    // Kept even when no connection is there. Transmit takes a copy, so the acknowledgement it
    // stamps is the current one each time, also when the packet is repeated much later.
    Transmit(m_kept.emplace_back(MakePacket({static_cast<std::uint16_t>(id), ++m_sent}, message)));
}

void GameSession::Transmit(PacketData packet) {
    packet.head.ack = m_received;
    if (const auto peer = m_peer.lock()) peer->Write(packet);
}

void GameSession::Forget(PacketHead acknowledging) {
    while (!m_kept.empty() && acknowledging.Acknowledges(m_kept.front().head.seq)) m_kept.pop_front();
}

// The numbers have 16 bits and wrap: after 65535 the sum is 65536, which the cast turns into the
// expected 0.
void GameSession::Receive(const Peer& from, const PacketData& packet) {
    // A packet out of turn was sent round a re-login, and comes again under its proper number.
    if (&from != m_peer.lock().get() || packet.head.seq != static_cast<std::uint16_t>(m_received + 1)) return;
    // Noted before the packet is acted on, so that the answers sent below acknowledge it.
    m_received = packet.head.seq;
    Forget(packet.head);
    switch (packet.head.id) {
        case Packet::CLIENT_PING: return Send(Packet::CLIENT_PING, Packet::ClientPing());
        case Packet::LOGOUT_REQ: return End(Packet::LogoutNtf::LOGOUT_ACTIVE);
        // Each question moves the queue on by one. With a queue of 2, Begin reports 2, the first
        // question gets 1, and the second gets the ready notice.
        case Packet::QUEUEINFO_REQ: m_waiting = std::max(m_waiting - 1, 0); return ReportQueue();
        default: break;
    }
    // Whoever still waits gets no answer to the requests below, though they count as received and
    // won't be taken again.
    if (m_waiting > 0) return;
    switch (packet.head.id) {
        case Packet::LISTROLE_REQ: return ListRoles();
        case Packet::CREATEROLE_REQ: return CreateRole(Read<Packet::CreateRoleReq>(packet));
        case Packet::REMOVEROLE_REQ: return RemoveRole(Read<Packet::RemoveRoleReq>(packet).roleid());
        case Packet::ENTERROLE_REQ: return EnterRole(Read<Packet::EnterRoleReq>(packet).roleid());
        case Packet::SCRIPTCALL_NTF: return RunScriptCall(Read<Packet::ScriptCallNtf>(packet).buff());
        default: break;
    }
}

void GameSession::ReportQueue() {
    if (m_waiting <= 0) return Send(Packet::GAMEREADY_NTF, Packet::GameReadyNtf());
    Packet::QueueInfoSync position;
    position.set_waitnum(m_waiting);
    Send(Packet::QUEUEINFO_SYNC, position);
}

// The pointer leads into the vector, so it must not be kept once a role is added or removed.
Role* GameSession::FindRole(std::uint64_t id) {
    const auto found = std::ranges::find(m_roles, id, &Role::id);
    return found == m_roles.end() ? nullptr : &*found;
}

void GameSession::ListRoles() {
    Packet::ListRoleRep reply;
    for (const Role& role : m_roles) {
        Packet::ListRoleRep::RoleInfo& info = *reply.add_rolelist();
        info.set_id(role.id);
        info.set_nickname(role.nickname);
        info.set_role(role.kind);
    }
    Send(Packet::LISTROLE_REP, reply);
}

void GameSession::CreateRole(const Packet::CreateRoleReq& request) {
    Packet::CreateRoleRep reply;
    if (request.nickname().empty() || request.nickname().size() > kLongestNickname) {
        reply.set_errcode(Packet::CreateRoleRep::PARAM_ERROR);
    } else {
        // Account 12 starts with role 12001, and each further role takes the last one's id plus 1.
        // New roles go to the end, so the last id is the highest.
        const std::uint64_t id = m_roles.empty() ? m_account * 1000 + 1 : m_roles.back().id + 1;
        const Role& role =
            m_roles.emplace_back(id, request.nickname(), request.role(), NowMilliseconds() / 1000, kStartingValues);
        reply.set_roleid(role.id);
        reply.set_nickname(role.nickname);
        reply.set_create_time(role.created);
    }
    Send(Packet::CREATEROLE_REP, reply);
}

void GameSession::RemoveRole(std::uint64_t id) {
    Packet::RemoveRoleRep reply;
    reply.set_roleid(id);
    // The count of erased roles tells whether the id was known; 0 makes the reply an error.
    if (!std::erase_if(m_roles, [&](const Role& role) { return role.id == id; })) {
        reply.set_errcode(Packet::RemoveRoleRep::PARAM_ERROR);
    }
    Send(Packet::REMOVEROLE_REP, reply);
}

// The role's data goes out before the reply, so the client has it all when it learns that it has
// entered. An unknown id gets an error alone and leaves the role entered before in place.
void GameSession::EnterRole(std::uint64_t id) {
    Packet::EnterRoleRep reply;
    if (const Role* role = FindRole(id)) {
        m_entered = id;
        Packet::PlayerBaseInfoSync info;
        info.set_id(id);
        info.set_role(static_cast<std::uint32_t>(role->kind));
        info.set_nickname(role->nickname);
        info.set_createtime(role->created);
        Send(Packet::PLAYER_BASEINFO_SYNC, info);
        Send(Packet::PLAYER_VALUES_SYNC, ValuesSync<Packet::PlayerValuesSync>(role->values, kQuietSource));
        Send(Packet::PLAYER_VARS_SYNC, VarSync<Packet::PlayerVarsSync>(1, 2, 3));
        SendGuild();
    } else {
        reply.set_errcode(Packet::EnterRoleRep::PARAM_ERROR);
    }
    Send(Packet::ENTERROLE_REP, reply);
}

void GameSession::SendGuild() {
    Packet::GuildBaseInfoSync guild;
    guild.set_id(7);
    guild.set_name("Meadow Keepers");
    guild.set_declaration("Everyone is welcome.");
    guild.set_joinlimit(1);
    Send(Packet::GUILD_BASEINFO_SYNC, guild);
    Send(Packet::GUILD_VALUES_SYNC, ValuesSync<Packet::GuildValuesSync>({{1, 5000}}, kScriptSource));
    Send(Packet::GUILD_VARS_SYNC, VarSync<Packet::GuildVarsSync>(1, 1, 12));
}

/// The sample's scripts speak in words: "add KEY AMOUNT", "drop" and "kick". Anything else comes back as it was sent.
void GameSession::RunScriptCall(const std::string& call) {
    // Looked up anew for each call, as the role may have been removed since it was entered.
    // Without one the call is dropped unanswered.
    Role* role = FindRole(m_entered);
    if (!role) return;
    // Only the connection ends here, so the client can resume; "kick" ends the session as well.
    if (call == "drop") return HangUp();
    if (call == "kick") return End(Packet::LogoutNtf::LOGOUT_KICKOUT);

    std::istringstream words(call);
    std::string verb;
    std::uint32_t key = 0;
    int amount = 0;
    // With the starting 300 under key 1, "add 1 50" makes 350, and only that value is sent. A key
    // not held yet starts from 0, and an amount may be negative. If a number is missing or
    // unreadable, the call is echoed.
    if (words >> verb >> key >> amount && verb == "add") {
        const std::int64_t value = role->values[key] += amount;
        return Send(Packet::PLAYER_VALUES_SYNC, ValuesSync<Packet::PlayerValuesSync>({{key, value}}, kScriptSource));
    }
    Packet::ScriptCallNtf echo;
    echo.set_buff(call);
    Send(Packet::SCRIPTCALL_NTF, echo);
}

}  // namespace rivod::serve
