/*
 * Takes one client through its attempts as a routine that yields each frame, so the main loop goes
 * on during waits and connecting.
 */
#include "net/tcp_client_connector.h"

#include "base/log.h"
#include "net/network_helper.h"
#include "net/tcp_client.h"

namespace rivod::BrenkGame::Network {
namespace {

// The waits add up to 15 seconds; with five attempts of 2 seconds each, giving up takes about 25.
constexpr std::array<std::uint64_t, 5> kSecondsBeforeAttempts{0, 1, 2, 4, 8};

}  // namespace

engine::Routine TcpClientConnector::Connect() {
    const auto now = &Util::NetworkHelper::GetTickCount;
    int attempts = 0;
    for (const std::uint64_t wait : kSecondsBeforeAttempts) {
        const std::uint64_t start = now() + wait * 1000;
        while (!m_abandoned && now() < start) co_await engine::NextFrame{};
        if (m_abandoned) co_return;

        base::Log("第{0}次尝试连接...", ++attempts);
        const auto attempt = _client->ConnectAsync();
        const std::uint64_t limit = now() + kConnectTimeout;
        do {
            co_await engine::NextFrame{};
        } while (!attempt->IsDone() && now() < limit);
        if (m_abandoned) co_return;

        m_connected = _client->Connected();
        if (m_connected) co_return;
        // Ends an attempt that ran out of time, which could otherwise still succeed during the
        // next wait.
        _client->Close();
    }
}

}  // namespace rivod::BrenkGame::Network
