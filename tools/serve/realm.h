#pragma once

#include <map>

#include "game_session.h"

namespace rivod::serve {

/// The accounts, and the doors to them: the login server checks a password and issues a token, and the game server
/// takes the token and starts or resumes the account's session.
class Realm {
public:
    explicit Realm(int queueLength) : m_queueLength(queueLength) {}

    void ServeLogin(const std::shared_ptr<Peer>& peer);
    void ServeGame(const std::shared_ptr<Peer>& peer);

private:
    struct Account {
        std::uint64_t id = 0;
        std::string salt;
        std::string passwordHash;
        /// Of the one token that is good, and until when, in seconds since 1970.
        std::string signature;
        std::int64_t tokenExpiry = 0;
        std::vector<Role> roles;
        std::shared_ptr<GameSession> session;
    };

    Packet::LoginRep Login(const Packet::LoginReq& request);
    void Verify(const std::shared_ptr<Peer>& peer, const PacketData& packet);

    int m_queueLength;
    std::map<std::string, Account> m_accounts;
};

}  // namespace rivod::serve
