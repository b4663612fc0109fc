/*
 * Puts a packet handler on each new connection and keeps the accounts in memory that both kinds of
 * connection share. Login leaves a fresh signature and expiry in the account, and Verify later
 * compares a game connection's token with them, so a client has to log in first. Once a token
 * passes, Verify swaps the connection's handler for one that feeds the account's GameSession.
 */
#include "realm.h"

#include <random>

#include "base/json.h"
#include "base/md5.h"

namespace rivod::serve {
namespace {

constexpr std::int64_t kTokenSeconds = 24 * 60 * 60;
/// The account name of a channel login, whose password is the channel's result as JSON.
constexpr std::string_view kChannelAccount = "undefined";

// Four 32-bit draws of eight hexadecimal digits each, 32 characters in all. Serves both as
// password salt and as token signature.
std::string Secret() {
    std::random_device source;
    return base::Format("{0:X8}{1:X8}{2:X8}{3:X8}", source(), source(), source(), source());
}

}  // namespace

void Realm::ServeLogin(const std::shared_ptr<Peer>& peer) {
    // The handler lives inside the peer, so a plain reference to it lasts as long as the handler
    // does.
    peer->onPacket = [this, &peer = *peer](const PacketData& packet) {
        if (packet.head.id != Packet::LOGIN_REQ) return;
        peer.Write(MakePacket({Packet::LOGIN_REP, 1, packet.head.seq}, Login(Read<Packet::LoginReq>(packet))));
    };
}

Packet::LoginRep Realm::Login(const Packet::LoginReq& request) {
    Packet::LoginRep reply;
    std::string name = request.account(), password = request.password();
    if (name == kChannelAccount) {
        const base::Json result = base::Json::Parse(password);
        reply.set_userid(result.At("id").AsString());
        reply.set_username(result.At("data").AsString());
        reply.set_usertoken(password = result.At("token").AsString());
        // The prefix keeps channel users apart from accounts that log in by name: id 42 becomes
        // "channel/42". Their token takes the place of the password from here on.
        name = "channel/" + reply.userid();
    }
    // Builds a new reply, so that a refusal carries none of the channel fields already set above.
    const auto refuse = [](Packet::LoginRep::ErrorCode code) {
        Packet::LoginRep refusal;
        refusal.set_errcode(code);
        return refusal;
    };
    if (name.empty() || password.empty()) return refuse(Packet::LoginRep::PARAM_ERROR);

    // The first login registers the account with whatever password it gives.
    if (!m_accounts.contains(name)) {
        if (request.mode() == Packet::LoginReq::MODE_LOGIN_ONLY) return refuse(Packet::LoginRep::NUMLIMIT_ERROR);
        const std::string salt = Secret();
        // The size is read before the insertion, so the first account gets id 1 and the next one
        // 2.
        m_accounts.emplace(name, Account{m_accounts.size() + 1, salt, base::Md5Hex(salt + password)});
    }
    Account& account = m_accounts.at(name);
    if (account.passwordHash != base::Md5Hex(account.salt + password)) return refuse(Packet::LoginRep::PASSWORD_ERROR);

    Packet::Token& token = *reply.mutable_token();
    // Overwrites the previous signature, so a new login makes the account's earlier token useless.
    token.set_signature(account.signature = Secret());
    token.set_accid(account.id);
    token.set_zone(request.zone());
    token.set_platform(request.platform());
    token.set_expirytime(account.tokenExpiry = NowMilliseconds() / 1000 + kTokenSeconds);
    token.set_accname(name);
    return reply;
}

void Realm::ServeGame(const std::shared_ptr<Peer>& peer) {
    // A shared pointer here would have the peer own itself and never be freed. The locked pointer
    // keeps it alive throughout Verify, which replaces this very function.
    peer->onPacket = [this, known = std::weak_ptr(peer)](const PacketData& packet) {
        if (packet.head.id == Packet::TOKEN_LOGIN_REQ) Verify(known.lock(), packet);
    };
}

void Realm::Verify(const std::shared_ptr<Peer>& peer, const PacketData& packet) {
    const auto request = Read<Packet::TokenLoginReq>(packet);
    const auto found = m_accounts.find(request.token().accname());
    Account* account = found == m_accounts.end() ? nullptr : &found->second;
    const bool resumable = account && account->session && !account->session->HasEnded();
    // The expiry second itself is already too late: a token issued at second 1000 passes until
    // 87399 and fails at 87400.
    const bool valid =
        account && account->signature == request.token().signature() && NowMilliseconds() / 1000 < account->tokenExpiry;
    // A refusal leaves the handler in place, so the client may try again on the same connection.
    if (!valid || (!request.isfirst() && !resumable)) {
        Packet::TokenLoginRep refusal;
        refusal.set_errcode(Packet::TokenLoginRep::VERIFY_ERROR);
        return peer->Write(MakePacket({Packet::TOKEN_LOGIN_REP, 1, packet.head.seq}, refusal));
    }

    if (request.isfirst()) {
        if (resumable) account->session->End(Packet::LogoutNtf::LOGOUT_REPLACE);
        account->session = std::make_shared<GameSession>(account->id, account->roles, m_queueLength);
    }
    // Holds its own share of the session, so a connection whose session was replaced still reaches
    // the old one, not its successor.
    peer->onPacket = [session = account->session, &peer = *peer](const PacketData& next) {
        session->Receive(peer, next);
    };
    request.isfirst() ? account->session->Begin(peer, packet.head) : account->session->Resume(peer, packet.head);
}

}  // namespace rivod::serve
