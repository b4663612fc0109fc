#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "framework/facade/manager.h"

namespace rivod {

namespace Packet {
class Token;
}

class ProcessAutoReloginWait;
class ProcessGameEnter;
class UI_Login_Panel_Update;
class VerifyStep;

/// Owns the road from the login screen into the game, over a dropped connection, and out again to the update check.
class LoginManager : public Manager {
public:
    enum class ErrorCodeConnect { CONNECT_ERROR_NONE, CONNECT_ERROR_UNUSUAL, CONNECT_ERROR_TIMEOUT };
    enum class ErrorCodeVerify {
        VERIFY_ERROR_NONE = 0,
        VERIFY_ERROR_LOGIN_PARAM = 1,
        VERIFY_ERROR_LOGIN_PASSWORD = 2,
        VERIFY_ERROR_LOGIN_FIRSTCREATE = 4,
        VERIFY_ERROR_GAME_VERIFY = 5,
        VERIFY_ERROR_GAME_OVERLOAD = 6,
    };

    /// The preference that holds the id of the server chosen last.
    static constexpr std::string_view kLastServer = "LastServer";

    /// Empty until the component has started.
    static engine::Handle<LoginManager> Instance();

    /// In the login scene, starts the game manager and opens the login panel.
    void ShowLoginPanel();
    void CloseLogin();
    bool IsInGame() const;

    // Each takes the place of a login or re-login that is still under way. A failure ends in a message box.
    /// Goes with Account and Password to the login servers, and on to the game servers, that Client names.
    void Login();
    void Relogin();

    /// Leaves the server and the game, for the update check.
    void Logout();
    /// Leaves the server and stays on the login screen.
    void UnLogin();
    /// Logs the channel's account out and takes the game down, for the update check.
    void JumpToCheckUpdate();
    /// For a start that can't go on: tells the player `text` in a box whose OK goes back to the launch, which checks
    /// the store and the server again.
    void OfferLaunchAgain(const std::string& text);

    // Each asks or tells the player first.
    void SwitchAccount();
    void ExitGame();
    void ForceLogOut();

    /// Asks the address in the channel's configuration whether this user may pay outside the channel.
    void CheckIsSupportThirdPay(const std::string& userId);
    /// Lets scripts see how a failure of the host reaches them.
    void TestNativeException() const;

    // For the steps.
    void LoginVerifyReq() const;
    void GameVerifyReq(bool first) const;

    // For the message handlers.
    void OnLoginVerifyRep(bool success, std::shared_ptr<const Packet::Token> token);
    void OnGameVerifyRep(bool success);
    void QueueToEnterGame(int waitNumber);
    void ReadyToEnterGame();
    /// Takes a LogoutNtf::Reason.
    void OnLogout(int reason);

    /// 0 without a token.
    std::uint64_t Accid() const;
    /// Whether the game is being taken down on the way back to the update check, which takes as many frames as the
    /// loads that are under way need.
    bool IsLeavingForLauncher() const { return _isLogout; }

    /// The steps that wait for a verification hear it here, before the handlers below: scripts may set those anew at
    /// any time and the way back to the launcher empties them, either of which would otherwise leave a step waiting
    /// for a reply that has already come.
    base::Action<bool> LoginVerifiedForSteps;
    base::Action<bool> GameVerifiedForSteps;

    // The four handlers are emptied when the scripts that set them are taken down.
    base::Action<> LoginSuccessHandler;
    /// Held for scripts, and never called.
    base::Action<> GameReadyHandler;
    base::Action<bool> LoginVerifiedHandler;
    base::Action<bool> GameVerifiedHandler;

    std::string Account;
    std::string Password;
    /// Held for scripts.
    ErrorCodeConnect errorcode_connect = ErrorCodeConnect::CONNECT_ERROR_NONE;
    /// That of the last refusal that had one.
    ErrorCodeVerify errorcode_verify = ErrorCodeVerify::VERIFY_ERROR_NONE;

private:
    void OnStart() override;
    void OnUpdate() override;

    void StartSequence(engine::Routine sequence);
    void AbandonSequence();
    engine::Routine ProcessLogin();
    engine::Routine ProcessRelogin();
    /// Tells the player of a failure.
    bool Passed(const VerifyStep& step, std::string_view failureLine);
    /// `otherwise` follows the box unless the token is no longer good.
    void ShowVerifyBox(base::Action<> otherwise = {});
    void OfferRelogin();

    void WaitToAutoRelogin();
    void WaitToEnterGame();
    ProcessGameEnter& EnterProcessor();
    void CloseProcessors();

    void InternalJumpToCheckUpdate();
    engine::Routine Reset2Launcher();

    std::shared_ptr<const Packet::Token> _token;
    engine::RoutineId m_sequence;
    /// Ends the running sequence's wait on the indicator.
    base::Action<> m_endWait;
    std::shared_ptr<ProcessAutoReloginWait> _auto_relogin_processor;
    std::shared_ptr<ProcessGameEnter> _entergame_processor;
    engine::Handle<UI_Login_Panel_Update> m_LoginUI;
    bool LoginInited = false;
    bool _isLogout = false;
};

}  // namespace rivod
