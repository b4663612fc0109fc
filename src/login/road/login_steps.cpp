/*
 * Runs the steps of the login as coroutines that poll once a frame. The verifying steps share one
 * pattern: they connect, check the connection, subscribe through a Listening object, send a
 * request and then wait until a callback has set a flag or time is up. Their outcome stays in
 * errorcode for whoever ran them. The watch for a lost connection instead calls the manager itself
 * when it ends.
 */
#include "login/road/login_steps.h"

#include "login/road/login_manager.h"
#include "net/net.h"
#include "net/network_helper.h"
#include "net/server_address.h"
#include "resources/client.h"

namespace rivod {

using BrenkGame::Network::ServerAddress;
using BrenkGame::Util::NetworkHelper;

/// While it lives, the step hears of a lost connection and of one of the manager's results.
class VerifyStep::Listening {
public:
    using Result = base::Action<bool> LoginManager::*;

    // The pointer to member selects which result of the manager to hear, so one class serves both
    // the login and the game verification.
    Listening(VerifyStep* step, Result result) : m_step(step), m_result(result) {
        m_net->OnDisconnectHandler += base::BindMethod(m_step, &VerifyStep::OnDisconnect);
        *m_manager.*m_result += base::BindMethod(m_step, &VerifyStep::OnVerified);
    }

    ~Listening() {
        // Either object may be gone before the step ends, so each handle is tested before the
        // handler is taken off.
        if (m_net) m_net->OnDisconnectHandler -= base::BindMethod(m_step, &VerifyStep::OnDisconnect);
        if (m_manager) *m_manager.*m_result -= base::BindMethod(m_step, &VerifyStep::OnVerified);
    }

    // A copy's destructor would take the handlers off while the first object still relies on them.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Handle<LoginManager> m_manager = &*LoginManager::Instance();
    engine::Handle<Net> m_net = Net::Instance();
    VerifyStep* m_step;
    Result m_result;
};

bool VerifyStep::CheckConnected(std::string_view successLine, std::string_view failureLine) {
    const bool connected = Net::Instance()->Connected();
    // Written on failure alone; a success leaves errorcode as it was.
    if (!connected) errorcode = ErrorCode::ERROR_NETWORK;
    base::Log("{0}", connected ? successLine : failureLine);
    return connected;
}

engine::Routine VerifyStep::AwaitReply(Endings endings, std::uint64_t timeout) {
    const auto end = [&](ErrorCode code, const char* line) {
        errorcode = code;
        base::Log(line);
    };
    const std::uint64_t deadline = NetworkHelper::GetTickCount() + timeout;
    while (!_closed) {
        co_await engine::NextFrame{};
        // The reply is tested before the deadline, so one that has arrived by the frame in which
        // time runs out still counts.
        if (_status == Status::VERIFIED_SUCCESS) {
            end(ErrorCode::ERROR_NONE, endings.success);
        } else if (_status == Status::VERIFIED_FAILED) {
            end(ErrorCode::ERROR_VERIFY, endings.refusal);
        } else if (deadline < NetworkHelper::GetTickCount()) {
            end(ErrorCode::ERROR_NETWORK, endings.timeout);
        } else {
            continue;
        }
        break;
    }
    // Runs however the loop ended. If a success and a disconnect both came before this frame,
    // ERROR_NONE is replaced by ERROR_NETWORK here.
    if (_closed) end(ErrorCode::ERROR_NETWORK, endings.disconnect);
}

engine::Routine ProcessLoginVerify::Start() {
    static constexpr Endings kEndings{"登录服务器验证成功", "登录服务器验证失败", "登录服务器验证超时",
                                      "登录服务器验证断开"};
    base::Log("登录服务器连接中...");
    co_await Net::Instance()->Open(Client::LoginUrls());
    if (!CheckConnected("登录服务器连接成功", "登录服务器连接失败")) co_return;

    // Subscribed before the request goes out, so no reply can slip by. The object lives in the
    // coroutine's frame and unsubscribes when the routine ends.
    const Listening listening(this, &LoginManager::LoginVerifiedForSteps);
    base::Log("登录服务器验证中...");
    LoginManager::Instance()->LoginVerifyReq();
    co_await AwaitReply(kEndings, kVerifyTimeout);
}

engine::Routine ProcessGameVerify::Start() {
    // This is the result when the list of servers is empty and the loop never runs.
    errorcode = ErrorCode::ERROR_NETWORK;
    const std::vector<std::string> urls = BrenkGame::Network::Shuffled(Client::GameUrls());
    for (const std::string& url : urls) {
        const std::optional<ServerAddress> address = ServerAddress::Parse(url);
        if (!address) {
            base::LogWarning("\"{0}\" is not the address of a game server", url);
            errorcode = ErrorCode::ERROR_NETWORK;
            continue;
        }
        // Clears the flags of the previous server; a leftover _closed would end the next wait
        // before it began.
        Reset();
        co_await Verify(address->host, address->port);
        const bool full =
            LoginManager::Instance()->errorcode_verify == LoginManager::ErrorCodeVerify::VERIFY_ERROR_GAME_OVERLOAD;
        // If the first server is full, the second out of reach and the third accepts, all three
        // are tried. A refusal for another reason ends the search at once, and after the last
        // server its own result stands.
        if (errorcode == ErrorCode::ERROR_NONE || (errorcode == ErrorCode::ERROR_VERIFY && !full)) co_return;
    }
}

engine::Routine ProcessGameVerify::Verify(std::string host, int port) {
    static constexpr Endings kEndings{"游戏服务器验证成功", "游戏服务器验证失败", "游戏服务器验证超时",
                                      "游戏服务器验证断开"};
    base::Log("游戏服务器[{0}:{1}]连接中...", host, port);
    co_await Net::Instance()->Open(host, port);
    if (!CheckConnected(base::Format("游戏服务器[{0}:{1}]连接成功", host, port),
                        base::Format("游戏服务器[{0}:{1}]连接失败", host, port))) {
        co_return;
    }

    const Listening listening(this, &LoginManager::GameVerifiedForSteps);
    base::Log("游戏服务器验证中...");
    LoginManager::Instance()->GameVerifyReq(true);
    co_await AwaitReply(kEndings, kVerifyTimeout);
}

engine::Routine ProcessGameReverify::Start() {
    static constexpr Endings kEndings{"游戏服务器重新验证成功", "游戏服务器重新验证失败", "游戏服务器重新验证超时",
                                      "游戏服务器重新验证断开"};
    const engine::Handle<Net> net = Net::Instance();
    // Subscribed before connecting, so a loss reported between the connection check and the wait,
    // or earlier, is already known to AwaitReply.
    const Listening listening(this, &LoginManager::GameVerifiedForSteps);
    base::Log("游戏服务器重新连接中...");
    net->ResetSeqAndWaitRestore();
    net->HoldKeptMessages();
    co_await net->Connect();
    if (!CheckConnected("游戏服务器重新连接成功", "游戏服务器重新连接失败")) co_return;

    base::Log("游戏服务器重新验证中...");
    // The flag covers just the sending of this request and is off again before the reply is
    // awaited.
    net->SetUseReverifyingSeq(true);
    LoginManager::Instance()->GameVerifyReq(false);
    net->SetUseReverifyingSeq(false);
    co_await AwaitReply(kEndings, kVerifyTimeout);
}

engine::Routine ProcessDataRetrans::Start() {
    Net::Instance()->RetransCmd();
    Success = true;
    co_await engine::NextFrame{};
}

// The coroutine holds its own reference to the step, which keeps it alive across frames even if
// the caller lets go.
engine::Routine ProcessAutoReloginWait::Start(std::shared_ptr<ProcessAutoReloginWait> self) {
    const engine::Handle<Net> net = Net::Instance();
    const auto onDisconnect = base::BindMethod(self, &ProcessAutoReloginWait::OnDisconnect);
    base::Log("等待自动重登开始");
    // A loss in the frame that the re-login spent on resending was reported to nobody.
    const bool lostAlready = !net->Connected();
    net->OnDisconnectHandler += onDisconnect;
    // At least one frame passes even when the connection is already lost, which leaves Close a
    // chance to prevent the re-login.
    do {
        co_await engine::NextFrame{};
    } while (!lostAlready && !self->_closed && !self->_canceled);
    net->OnDisconnectHandler -= onDisconnect;
    base::Log("等待自动重登结束");
    if (!self->_canceled) LoginManager::Instance()->Relogin();
}

}  // namespace rivod
