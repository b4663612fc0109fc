/*
 * Runs the login as a chain of coroutine steps: verification at the login server, then at the game
 * server, then the success handler and the wait to enter the game. At most one login or re-login
 * sequence is kept, in m_sequence, and m_endWait hides the indicator that belongs to it. Message
 * handlers feed replies in, which wake the waiting steps before the scripts' handlers hear of
 * them. The ways back to the launcher meet in InternalJumpToCheckUpdate, which takes everything
 * down once and leaves the scene change to Reset2Launcher.
 */
#include "login/road/login_manager.h"

#include "base/strings.h"
#include "engine/assets/scene_loading.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "framework/game/game_manager.h"
#include "framework/helpers/utility_help.h"
#include "framework/text/string_const.h"
#include "launch/config/launch_json.h"
#include "launch/config/notice_config.h"
#include "launch/config/server_list_config.h"
#include "launch/update/resource_update_module.h"
#include "login/login_texts.h"
#include "login/mirrors/player.h"
#include "login/road/login_steps.h"
#include "login/road/process_game_enter.h"
#include "login/screens/login_panel.h"
#include "login/services/sdk_manager.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "resources/client.h"
#include "resources/resource_manager.h"
#include "ui/panels/message_box.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"

namespace rivod {
namespace {

using HostFramework::GameManager;
using StepError = VerifyStep::ErrorCode;

constexpr std::string_view kLoginScene = "Scenes_Login";
constexpr const char* kLoginPanel = "ui_login_panel";
/// The built-in text "Failed to load {0}. Please try again!", which needs no bundle.
constexpr int kLoadFailedText = 105;

bool IsLoaded(std::string_view scene) {
    return engine::Scenes::Find(scene).IsLoaded();
}

void LogOutOfChannel() {
    SDKManager::Instance().Logout();
}

// Codes without a row of their own, VERIFY_ERROR_LOGIN_FIRSTCREATE among them, get the general
// failure text.
LoginHint HintFor(LoginManager::ErrorCodeVerify code) {
    switch (code) {
        using enum LoginManager::ErrorCodeVerify;
        case VERIFY_ERROR_LOGIN_PARAM:
        case VERIFY_ERROR_LOGIN_PASSWORD: return LoginHint::WrongAccount;
        case VERIFY_ERROR_GAME_VERIFY: return LoginHint::TokenRefused;
        case VERIFY_ERROR_GAME_OVERLOAD: return LoginHint::ServerFull;
        default: return LoginHint::LoginFailed;
    }
}

void OnThirdPayAnswer(const std::shared_ptr<engine::WebRequest>& request) {
    constexpr int kAllowed = 100000;
    // A reference to the channel's flag, so both outcomes below write straight into it. Until an
    // answer comes, the flag keeps its earlier value.
    bool& supported = SDKManager::Instance().SupportThirdPay;
    try {
        supported = launch_json::Int(base::Json::Parse(request->Body()), "code") == kAllowed;
    } catch (const base::Error& error) {
        base::Log("get zembra thirdpay exception:{0}", error.what());
        supported = false;
    }
}

}  // namespace

RIVOD_COMPONENT(LoginManager, "LoginManager");

engine::Handle<LoginManager> LoginManager::Instance() {
    return engine::Service<engine::Handle<LoginManager>>();
}

void LoginManager::OnStart() {
    engine::Service<engine::Handle<LoginManager>>() = this;
    // The component outlives scene changes, so its fields carry over into the next login unless
    // something here empties them.
    engine::KeepAcrossLoads(Object());
}

void LoginManager::OnUpdate() {
    // Escape counts only after the login panel has been made, and not while the loading scene is
    // up.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && LoginInited && !IsLoaded("Loading")) {
        SDKManager::Instance().ExitGame();
    }
}

void LoginManager::ShowLoginPanel() {
    if (IsLoaded(kLoginScene)) {
        facade().AddManager<GameManager>(HostFramework::ManagerName::Game)->Init();
        const auto self = engine::Handle(this);
        HostFramework::PanelManager::CreatePanel(
            kLoginPanel,
            [self](engine::Handle<engine::SceneObject> panel) {
                self->m_LoginUI = panel->GetComponent<UI_Login_Panel_Update>();
                self->LoginInited = true;
            },
            false,
            [self] {
                base::LogError("[ShowLoginPanel] {0} can't be loaded", kLoginPanel);
                if (self) self->OfferLaunchAgain(base::Format(StringConst::GetText(kLoadFailedText), kLoginPanel));
            });
    }
    UI_Waiting_Panel_Manager::GetInstance();
}

void LoginManager::OfferLaunchAgain(const std::string& text) {
    const auto again = [self = engine::Handle(this)] {
        // The update screen would otherwise wait under the launch that begins again.
        ResourceUpdateModule::ReleaseModule();
        // The box may outlast the component, hence the handle and its test. This way back leaves
        // the channel's account logged in, unlike JumpToCheckUpdate.
        if (self) self->InternalJumpToCheckUpdate();
    };
    UI_MessageBox_Manager::GetInst().ShowMessageBox_OK(text, UI_MessageBox_Manager::CloseThen(again));
}

void LoginManager::CloseLogin() {
    // The field is emptied before the panel closes, so a second call finds nothing to do.
    if (const auto panel = std::exchange(m_LoginUI, nullptr)) panel->CloseUI();
}

bool LoginManager::IsInGame() const {
    return LoginInited && !IsLoaded(kLoginScene);
}

void LoginManager::LoginVerifyReq() const {
    // The state is that of the server chosen last, read from the preferences. A server in the
    // BURST state gets a login-only request, so it is not asked to register anyone.
    const int state = ServerListConfig::Instance().GetServerState(engine::Preferences::GetInt(kLastServer));
    Packet::LoginReq request;
    request.set_zone(Client::Zone());
    request.set_platform(Client::SDKChannel());
    request.set_account(Account);
    request.set_password(Password);
    request.set_sdk_id(Client::Sdkid());
    request.set_mode(state == ServerListConfig::BURST ? Packet::LoginReq::MODE_LOGIN_ONLY
                                                      : Packet::LoginReq::MODE_LOGIN_REGISTER);
    Net::Instance()->Send(Packet::LOGIN_REQ, request, false);
}

void LoginManager::OnLoginVerifyRep(bool success, std::shared_ptr<const Packet::Token> token) {
    // Stored before anyone is told, because the steps and handlers that wake may go on to
    // GameVerifyReq or Accid, which read it.
    _token = std::move(token);
    LoginVerifiedForSteps(success);
    LoginVerifiedHandler(success);
}

void LoginManager::OnGameVerifyRep(bool success) {
    GameVerifiedForSteps(success);
    GameVerifiedHandler(success);
}

void LoginManager::GameVerifyReq(bool first) const {
    Packet::TokenLoginReq request;
    // Without a token the request still goes out, with that field unset.
    if (_token) *request.mutable_token() = *_token;
    request.set_isfirst(first);
    Net::Instance()->Send(Packet::TOKEN_LOGIN_REQ, request, false);
}

std::uint64_t LoginManager::Accid() const {
    return _token ? _token->accid() : 0;
}

void LoginManager::Login() {
    // Only a fresh login clears the player's numbers. Relogin keeps them, as the game goes on with
    // them.
    Player::Self().Init();
    StartSequence(ProcessLogin());
}

void LoginManager::Relogin() {
    StartSequence(ProcessRelogin());
}

void LoginManager::StartSequence(engine::Routine sequence) {
    // The old sequence must end first: its m_endWait would otherwise be overwritten and its wait
    // on the indicator never ended.
    AbandonSequence();
    const auto indicator = UI_Waiting_Panel_Manager::GetInstance();
    indicator->ShowUI(FloatType::NETCONNECTING);
    m_endWait = [indicator] { indicator->HideUI(FloatType::NETCONNECTING); };
    m_sequence = StartRoutine(std::move(sequence));
}

void LoginManager::AbandonSequence() {
    // The id is emptied as well as stopped, which is how ProcessLogin notices that it has been
    // abandoned from within its own handler.
    StopRoutine(std::exchange(m_sequence, {}));
    std::exchange(m_endWait, nullptr)();
}

engine::Routine LoginManager::ProcessLogin() {
    base::Log("登录开始");
    ProcessLoginVerify atLoginServer;
    co_await atLoginServer.Start();
    bool success = Passed(atLoginServer, "登录验证失败");
    if (success) {
        // The connection to the login server is dropped before the game server is approached.
        Net::Instance()->Close();
        ProcessGameVerify atGameServer;
        co_await atGameServer.Start();
        success = Passed(atGameServer, "游戏验证失败");
    }
    base::Log("登录结束");
    if (success) {
        Net::Instance()->StartHeartBeat();
        // If the handler logs out, m_sequence is empty afterwards; if it starts another login, it
        // holds another id. In both cases this routine must leave without touching m_endWait,
        // which is spent or belongs to the newer sequence, and without starting the waits below.
        const engine::RoutineId own = m_sequence;
        base::Guarded(LoginSuccessHandler);
        // The handler may have logged out.
        if (m_sequence != own) co_return;
        WaitToAutoRelogin();
        WaitToEnterGame();
    }
    std::exchange(m_endWait, nullptr)();
}

engine::Routine LoginManager::ProcessRelogin() {
    base::Log("重登开始");
    ProcessGameReverify reverify;
    // Declared outside the branch because its Success is read again at the end, also when the step
    // was never started.
    ProcessDataRetrans retrans;
    co_await reverify.Start();
    if (reverify.errorcode == StepError::ERROR_NONE) {
        co_await retrans.Start();
        if (!retrans.Success) base::Log("游戏重传失败");
    } else {
        // After a refusal too the player needs a way on or out.
        const base::Action<> offer = engine::Bind(this, &LoginManager::OfferRelogin);
        // A refusal is explained first and the offer follows its box. Any other failure goes
        // straight to the offer.
        reverify.errorcode == StepError::ERROR_VERIFY ? ShowVerifyBox(offer) : offer();
        base::Log("游戏重新验证失败");
    }
    std::exchange(m_endWait, nullptr)();
    base::Log("重登结束");
    if (!retrans.Success) co_return;
    Net::Instance()->StartHeartBeat();
    WaitToAutoRelogin();
}

bool LoginManager::Passed(const VerifyStep& step, std::string_view failureLine) {
    if (step.errorcode == StepError::ERROR_NONE) return true;
    if (step.errorcode == StepError::ERROR_VERIFY) {
        ShowVerifyBox();
    } else {
        // OK starts the whole login again from the login server; Cancel only closes the box.
        Ask(LoginHint::NetworkError, engine::Bind(this, &LoginManager::Login));
    }
    base::Log(failureLine);
    return false;
}

// After VERIFY_ERROR_GAME_VERIFY, OK disconnects and goes back to the update check, whatever was
// passed in. After VERIFY_ERROR_GAME_OVERLOAD the player reads ServerFull, and OK then runs
// `otherwise`: the offer to try again in a re-login, nothing in a first login.
void LoginManager::ShowVerifyBox(base::Action<> otherwise) {
    const base::Action<> leave = [self = engine::Handle(this)] {
        Net::Instance()->Disconnect();
        self->JumpToCheckUpdate();
    };
    Tell(HintFor(errorcode_verify), errorcode_verify == ErrorCodeVerify::VERIFY_ERROR_GAME_VERIFY ? leave : otherwise);
}

void LoginManager::OfferRelogin() {
    Ask(LoginHint::NetworkError, engine::Bind(this, &LoginManager::Relogin),
        engine::Bind(this, &LoginManager::JumpToCheckUpdate));
}

void LoginManager::WaitToAutoRelogin() {
    // The earlier watcher is closed before it is replaced, so that two don't react to the same
    // dropped connection.
    if (_auto_relogin_processor) _auto_relogin_processor->Close();
    _auto_relogin_processor = std::make_shared<ProcessAutoReloginWait>();
    StartRoutine(ProcessAutoReloginWait::Start(_auto_relogin_processor));
}

ProcessGameEnter& LoginManager::EnterProcessor() {
    // Made on first use, since a queue or ready message may come before WaitToEnterGame. Whichever
    // is first creates it and the others share it.
    if (!_entergame_processor) _entergame_processor = std::make_shared<ProcessGameEnter>();
    return *_entergame_processor;
}

void LoginManager::WaitToEnterGame() {
    EnterProcessor().Wait();
    StartRoutine(ProcessGameEnter::Start(_entergame_processor));
}

void LoginManager::QueueToEnterGame(int waitNumber) {
    EnterProcessor().Queue(waitNumber);
}

void LoginManager::ReadyToEnterGame() {
    EnterProcessor().Ready();
}

void LoginManager::CloseProcessors() {
    AbandonSequence();
    // Both processors are taken out of their fields before they are closed, so repeated calls are
    // harmless and a later login starts with new ones.
    if (const auto watcher = std::exchange(_auto_relogin_processor, nullptr)) watcher->Close();
    if (const auto processor = std::exchange(_entergame_processor, nullptr)) processor->Close();
}

void LoginManager::Logout() {
    CloseLogin();
    NoticeConfig::Instance().CloseNoticeUI();
    // InternalJumpToCheckUpdate closes the panel and processors again, but finds them already
    // gone.
    UnLogin();
    InternalJumpToCheckUpdate();
}

void LoginManager::UnLogin() {
    // The request needs the connection, so it goes out before the disconnect. The processors close
    // in between, so the re-login watcher is gone when the connection drops.
    Net::Instance()->Send(Packet::LOGOUT_REQ, Packet::LogoutReq(), false);
    CloseProcessors();
    Net::Instance()->Disconnect();
}

void LoginManager::OnLogout(int reason) {
    CloseProcessors();
    Net::Instance()->Disconnect();
    // For the three known reasons the player reads a box first and OK leads back. Other reasons go
    // back at once.
    const base::Action<> jumpBack = engine::Bind(this, &LoginManager::JumpToCheckUpdate);
    switch (reason) {
        case Packet::LogoutNtf::LOGOUT_KICKOUT: return Tell(LoginHint::KickedOut, jumpBack);
        case Packet::LogoutNtf::LOGOUT_REPLACE: return Tell(LoginHint::LoggedInElsewhere, jumpBack);
        case Packet::LogoutNtf::LOGOUT_CLOSE: return Tell(LoginHint::Maintenance, jumpBack);
        default: return jumpBack();
    }
}

void LoginManager::JumpToCheckUpdate() {
    SDKManager::Instance().LogoutDoNotNeedRep();
    InternalJumpToCheckUpdate();
}

void LoginManager::InternalJumpToCheckUpdate() {
    // Set by the first call and cleared at the end of Reset2Launcher. Closing panels and calling
    // scripts below may lead here again, and the teardown must not run twice.
    if (std::exchange(_isLogout, true)) return;
    LoginInited = false;
    UI_Waiting_Panel_Manager::CloseInstance();
    CloseLogin();
    CloseProcessors();
    Net::Instance()->Close();
    Player::Self().OnLogout();
    Player::Self().Release();
    HostFramework::ResourceManager::GetInst()->ForgetResourceLoad();
    // Not kept in m_sequence, so AbandonSequence can't stop the way back once it has begun.
    StartRoutine(Reset2Launcher());
    // A box left open, such as the offer to log in again, would act on a game that is being taken
    // down.
    UI_MessageBox_Manager::GetInst().ClearAll();
}

engine::Routine LoginManager::Reset2Launcher() {
    // Waited for before the handlers are emptied and the scene changes, so the game is reset while
    // its scene is still there.
    if (const auto game = GameManager::Current()) co_await game->Reset();
    // One that the scripts asked for as they ended has lost its panel.
    UI_Waiting_Panel_Manager::CloseInstance();
    LoginSuccessHandler = GameReadyHandler = nullptr;
    LoginVerifiedHandler = GameVerifiedHandler = nullptr;
    engine::LoadScene("Scenes_Launcher");
    // From here on another way back can begin.
    _isLogout = false;
}

void LoginManager::SwitchAccount() {
    // OK only logs the channel's account out; this method takes nothing of the game down itself.
    Ask(LoginHint::AskSwitchAccount, &LogOutOfChannel);
}

void LoginManager::ExitGame() {
    Ask(LoginHint::AskExit, [] { engine::Runtime::Current().RequestQuit(); });
}

void LoginManager::ForceLogOut() {
    Tell(LoginHint::ForcedLogout, &LogOutOfChannel);
}

void LoginManager::CheckIsSupportThirdPay(const std::string& userId) {
    SDKManager& channel = SDKManager::Instance();
    const BrenkSDKMgr::BrenkBaseData& config = channel.platformConfig;
    const std::string url = config.GetData(AttrName::EXTRA_PARAMS);
    // The parameter counts as an address if "http" occurs anywhere in it. Without one, outside
    // payment is off and no request is made.
    if (!base::Contains(url, "http")) {
        channel.SupportThirdPay = false;
        return;
    }
    const engine::WebRequest::Form form{{"userId", userId},
                                        {"appId", config.GetData(AttrName::APP_ID)},
                                        {"channelId", config.GetData(AttrName::CHANNEL_ID)}};
    StartRoutine(UtilityHelp::PostWWW(url, form, &OnThirdPayAnswer));
}

void LoginManager::TestNativeException() const {
    // The handle is empty on purpose: the call is made for its failure, and its result is not
    // used.
    engine::Handle<LoginManager>()->IsInGame();
}

}  // namespace rivod
