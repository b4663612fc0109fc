// The login panel's ways of signing in, its notice and its cache reset.

#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/credentials.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/util.h"
#include "launch/config/notice_config.h"
#include "launch/update/resource_update_module.h"
#include "login/login_texts.h"
#include "login/road/login_manager.h"
#include "login/screens/login_panel.h"
#include "login/services/sdk_manager.h"
#include "resources/client.h"
#include "ui/panels/message_box.h"
#include "ui/panels/waiting_panel.h"
#include "ui/tools/ui_tools.h"

namespace rivod {
namespace {

using Boxes = UI_MessageBox_Manager;
using engine::Credentials;
using engine::Preferences;
using Panel = UI_Login_Panel_Update;

constexpr char kAccount[] = "Account";
constexpr char kPassword[] = "Password";
/// The account of a login whose password is the channel's result.
constexpr char kChannelAccount[] = "undefined";
// Counted after each successful channel login that was started for want of a result. The count is
// 1 after the first, and 5 still allows another, so the sixth is the last.
constexpr int kMostChannelRepeats = 5;
constexpr float kPause = 0.5f;

/// Outlives the panel.
struct ChannelSignIn {
    /// After a failure, only the player starts the next attempt.
    bool forbidAutoSDKLogin = false;
};

// A password found in the preferences is moved to the credential store and its key deleted, so
// later calls take the second path. An empty one is dropped without being stored.
std::string RememberedPassword() {
    // Early versions kept it in the open.
    if (Preferences::HasKey(kPassword)) {
        const std::string password = Preferences::GetString(kPassword);
        Preferences::DeleteKey(kPassword);
        if (!password.empty()) Credentials::Store(kPassword, password);
        return password;
    }
    return Credentials::Find(kPassword).value_or("");
}

// No password means that the player does not want it kept, and one stored earlier is then erased
// too. The account is kept in both cases.
void Remember(const std::string& account, const std::optional<std::string>& password) {
    Preferences::SetString(kAccount, account);
    Preferences::SetInt("IsRemberPassword", password ? 1 : 0);
    if (password) {
        Credentials::Store(kPassword, *password);
    } else {
        Credentials::Erase(kPassword);
    }
}

// LoginManager::Login takes no arguments, so the account and password must be placed here before
// it is called.
void UseAccount(std::string account, std::string password) {
    LoginManager::Instance()->Account = std::move(account);
    LoginManager::Instance()->Password = std::move(password);
}

/// False when the operator has none.
bool ShowLoginNotice(bool isManual) {
    NoticeConfig& notices = NoticeConfig::Instance();
    if (!notices.CheckNoticeExist(NoticeInfoType::LoginNotice)) return false;
    // Having a callback keeps the button from opening the notice's address.
    const NoticeCallback nothing = [](engine::Handle<engine::SceneObject>) {};
    notices.ShowNoticeUI(NoticeInfoType::LoginNotice, nothing, TextOf(LoginLabel::Confirm), "", isManual);
    return true;
}

// Runs only once the player has confirmed in OnResetCache. The cache is deleted before the jump,
// so that the update check meets the emptied state.
void ResetCache() {
    ResourceUpdateModule::DeleteLocalCache();
    LoginManager::Instance()->JumpToCheckUpdate();
    HostFramework::Util::ClearMemory();
}

}  // namespace

// Leaving the SDKLOGIN state first keeps a pending ResumeSDKLogin from starting a channel login of
// its own.
void Panel::OnServerLoginButtonClick() {
    m_LoginState = LoginState::LOGIN;
    const Server* server = GetServerConfig(initServerId);
    if (!server) return;
    // The zone and its addresses are set before SDKLoginGame, which may go straight on to the
    // login. The server is saved as the last one here, whether or not that login succeeds.
    Client::SetZone(server->id);
    Client::SetZoneName(server->name);
    Client::SetLoginUrls(server->urls_login);
    Client::SetGameUrls(server->urls_game);
    Preferences::SetInt(LoginManager::kLastServer, server->id);
    SetEventDelay();
    // Each press gets the full number of channel repeats again.
    sdkReloginCount = 0;
    SDKLoginGame();
}

// Uses the channel's result as the password when there is one. Otherwise it signs in with the
// channel and comes back through RepeatSDKLoginGame, until a result is there or the repeats run
// out.
void Panel::SDKLoginGame() {
    SDKManager& channel = SDKManager::Instance();
    // The flag is read and cleared in one step, so it opens the test below only once. With none of
    // the four flags set, the call ends without a message.
    const bool wasReset = std::exchange(channel.hasCallInitialize, false);
    if (!wasReset && !channel.hasCallSDKLogin && !channel.isShouldRelogin && !channel.hasReceiveRelogin) return;
    base::Log("SDK login game start");
    if (!channel.loginSDKCBInfo) {
        ++sdkReloginCount;
        return SDKLogin(engine::Bind(this, &Panel::RepeatSDKLoginGame));
    }
    UseAccount(kChannelAccount, *channel.loginSDKCBInfo);
    sdkReloginCount = 0;
    LoginManager::Instance()->Login();
}

void Panel::RepeatSDKLoginGame() {
    if (sdkReloginCount <= kMostChannelRepeats) SDKLoginGame();
}

// Any start, by the player or by ResumeSDKLogin, lifts the block that a failure has set. The retry
// button stays hidden until OnSDKLoginFailed shows it again.
void Panel::SDKLogin(base::Action<> followUp) {
    engine::Service<ChannelSignIn>().forbidAutoSDKLogin = false;
    SetEventDelay();
    m_LoginState = LoginState::SDKLOGIN;
    Button_Sdk_Login->SetActive(false);

    SDKManager& channel = SDKManager::Instance();
    // Set before the channel is called, as it also lets SDKLoginGame through when that runs as the
    // follow-up.
    channel.hasCallSDKLogin = true;
    channel.SetLoginFailedListener(engine::Bind(this, &Panel::OnSDKLoginFailed));
    // The answer may come after the panel is gone, so the callback holds a handle and checks it
    // rather than relying on this.
    channel.Login([self = engine::Handle(this), followUp] {
        if (!self) return;
        self->DisplayLoginUI(LoginState::INITIAL);
        followUp ? followUp() : self->CheckOpenNotice();
    });
}

// The block stops ResumeSDKLogin from reopening the channel's dialog by itself after a refusal.
// The button shown here leads to OnClickLoginRetry, which lifts it.
void Panel::OnSDKLoginFailed() {
    engine::Service<ChannelSignIn>().forbidAutoSDKLogin = true;
    DisplayLoginUI(LoginState::SDKLOGIN);
    Button_Sdk_Login->SetActive(true);
}

// Acts on the return to the application, not on leaving it, and only while the panel is active.
void Panel::OnApplicationPause(bool paused) {
    if (!paused && IsActiveAndEnabled()) StartRoutine(ResumeSDKLogin());
}

/// The player may have left the channel's dialog for another application, and so closed it without an answer.
engine::Routine Panel::ResumeSDKLogin() {
    // Gives the channel half a second to deliver a late answer. The state and the result are read
    // after the wait, so an answer that came meanwhile prevents a second login.
    co_await engine::Seconds{kPause};
    if (m_LoginState != LoginState::SDKLOGIN || SDKManager::Instance().loginSDKCBInfo) co_return;
    if (!engine::Service<ChannelSignIn>().forbidAutoSDKLogin) SDKLogin();
}

void Panel::FillAccountFields() {
    // A template may come without the account field, but the password field and the toggle are
    // required.
    if (InputField_Account) InputField_Account->SetText(Preferences::GetString(kAccount));
    InputField_Password->SetText(RememberedPassword());
    Toggle_RemPassword->SetIsOn(true);
}

void Panel::OnLoginButtonClick() {
    const std::string account = InputField_Account ? InputField_Account->GetText() : "";
    const std::string password = InputField_Password->GetText();
    // Both checks come before Remember, so a refused attempt changes neither the saved account nor
    // the stored password.
    if (account.empty() || password.empty()) {
        return Boxes::GetInst().ShowMessageBox_OK(TextOf(LoginLabel::EmptyAccount), Boxes::CloseThen());
    }
    if (ServerListConfig::Instance().GetServerState(initServerId) == ServerListConfig::MAINTAIN) {
        return Tell(LoginHint::Maintenance);
    }
    Remember(account, Toggle_RemPassword->IsOn() ? std::optional(password) : std::nullopt);
    UseAccount(account, password);
    UI_Waiting_Panel_Manager::GetInstance()->ShowImageBG();
    // The waiting image gets half a second on screen before the login starts. The callback
    // captures nothing, since UseAccount has already handed over the account.
    CallLater(kPause, [] { LoginManager::Instance()->Login(); });
}

void Panel::CheckOpenNotice() {
    // Showing the notice and marking its button are one step: the flag is true exactly when there
    // was no notice to show.
    UITools::SetGrayImageType(Image_OpenNotice, !ShowLoginNotice(false));
}

void Panel::OnOpenNotice() {
    if (!ShowLoginNotice(true)) HostFramework::Util::CallMethod("UICtrlManager", "ShowNoLoginNoticeHint");
}

void Panel::OnResetCache() {
    // Only the first action carries work; the other just closes the box.
    Boxes::GetInst().ShowMessageBox_OKCancel(TextOf(LoginLabel::AskResetCache), Boxes::CloseThen(&ResetCache),
                                             Boxes::CloseThen());
}

}  // namespace rivod
