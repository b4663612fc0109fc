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

    Listening(VerifyStep* step, Result result) : m_step(step), m_result(result) {
        m_net->OnDisconnectHandler += base::BindMethod(m_step, &VerifyStep::OnDisconnect);
        *m_manager.*m_result += base::BindMethod(m_step, &VerifyStep::OnVerified);
    }

    ~Listening() {
        if (m_net) m_net->OnDisconnectHandler -= base::BindMethod(m_step, &VerifyStep::OnDisconnect);
        if (m_manager) *m_manager.*m_result -= base::BindMethod(m_step, &VerifyStep::OnVerified);
    }

    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Handle<LoginManager> m_manager = &*LoginManager::Instance();
    engine::Handle<Net> m_net = Net::Instance();
    VerifyStep* m_step;
    Result m_result;
};

bool VerifyStep::CheckConnected(const std::string& logPrefix) {
    const bool connected = Net::Instance()->Connected();
    if (!connected) errorcode = ErrorCode::ERROR_NETWORK;
    base::Log(connected ? "{0}连接成功" : "{0}连接失败", logPrefix);
    return connected;
}

engine::Routine VerifyStep::AwaitReply(std::string logPrefix, std::uint64_t timeout) {
    const auto end = [&](ErrorCode code, std::string_view outcome) {
        errorcode = code;
        base::Log("{0}验证{1}", logPrefix, outcome);
    };
    const std::uint64_t deadline = NetworkHelper::GetTickCount() + timeout;
    while (!_closed) {
        co_await engine::NextFrame{};
        if (_status == Status::VERIFIED_SUCCESS) {
            end(ErrorCode::ERROR_NONE, "成功");
        } else if (_status == Status::VERIFIED_FAILED) {
            end(ErrorCode::ERROR_VERIFY, "失败");
        } else if (deadline < NetworkHelper::GetTickCount()) {
            end(ErrorCode::ERROR_NETWORK, "超时");
        } else {
            continue;
        }
        break;
    }
    if (_closed) end(ErrorCode::ERROR_NETWORK, "断开");
}

engine::Routine ProcessLoginVerify::Start() {
    const std::string server = "登录服务器";
    base::Log("{0}连接中...", server);
    co_await Net::Instance()->Open(Client::LoginUrls());
    if (!CheckConnected(server)) co_return;

    const Listening listening(this, &LoginManager::LoginVerifiedHandler);
    base::Log("{0}验证中...", server);
    LoginManager::Instance()->LoginVerifyReq();
    co_await AwaitReply(server, kVerifyTimeout);
}

engine::Routine ProcessGameVerify::Start() {
    errorcode = ErrorCode::ERROR_NETWORK;
    const std::vector<std::string> urls = BrenkGame::Network::Shuffled(Client::GameUrls());
    for (const std::string& url : urls) {
        const std::optional<ServerAddress> address = ServerAddress::Parse(url);
        if (!address) {
            base::LogWarning("\"{0}\" is not the address of a game server", url);
            errorcode = ErrorCode::ERROR_NETWORK;
            continue;
        }
        Reset();
        co_await Verify(address->host, address->port);
        const bool full = LoginManager::Instance()->errorcode_verify ==
                          LoginManager::ErrorCodeVerify::VERIFY_ERROR_GAME_OVERLOAD;
        if (errorcode == ErrorCode::ERROR_NONE || (errorcode == ErrorCode::ERROR_VERIFY && !full)) co_return;
    }
}

engine::Routine ProcessGameVerify::Verify(std::string host, int port) {
    const std::string server = "游戏服务器", addressed = base::Format("{0}[{1}:{2}]", server, host, port);
    base::Log("{0}连接中...", addressed);
    co_await Net::Instance()->Open(host, port);
    if (!CheckConnected(addressed)) co_return;

    const Listening listening(this, &LoginManager::GameVerifiedHandler);
    base::Log("{0}验证中...", server);
    LoginManager::Instance()->GameVerifyReq(true);
    co_await AwaitReply(server, kVerifyTimeout);
}

engine::Routine ProcessGameReverify::Start() {
    const std::string serverAgain = "游戏服务器重新";
    const engine::Handle<Net> net = Net::Instance();
    const Listening listening(this, &LoginManager::GameVerifiedHandler);
    base::Log("{0}连接中...", serverAgain);
    net->ResetSeqAndWaitRestore();
    net->HoldKeptMessages();
    co_await net->Connect();
    if (!CheckConnected(serverAgain)) co_return;

    base::Log("{0}验证中...", serverAgain);
    net->SetUseReverifyingSeq(true);
    LoginManager::Instance()->GameVerifyReq(false);
    net->SetUseReverifyingSeq(false);
    co_await AwaitReply(serverAgain, kVerifyTimeout);
}

engine::Routine ProcessDataRetrans::Start() {
    Net::Instance()->RetransCmd();
    Success = true;
    co_await engine::NextFrame{};
}

engine::Routine ProcessAutoReloginWait::Start(std::shared_ptr<ProcessAutoReloginWait> self) {
    const engine::Handle<Net> net = Net::Instance();
    const auto onDisconnect = base::BindMethod(self, &ProcessAutoReloginWait::OnDisconnect);
    base::Log("等待自动重登开始");
    // A loss in the frame that the re-login spent on resending was reported to nobody.
    const bool lostAlready = !net->Connected();
    net->OnDisconnectHandler += onDisconnect;
    do {
        co_await engine::NextFrame{};
    } while (!lostAlready && !self->_closed && !self->_canceled);
    net->OnDisconnectHandler -= onDisconnect;
    base::Log("等待自动重登结束");
    if (!self->_canceled) LoginManager::Instance()->Relogin();
}

}  // namespace rivod
