#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/platform/vendor/channel_service.h"
#include "login/services/brenk_sdk_mgr.h"
#include "script/script_ref.h"

namespace rivod {

/// The game's door to the publishing channel: its account, its payments, and the reports that it wants of the role.
/// The channel's answers only set the flags below, which the login panel and the game manager poll.
class SDKManager {
public:
    struct RoleAttribute {
        std::uint64_t roleId = 0;
        std::int64_t roleLevel = 0;
        std::string roleName;
        // When the role was created and last rose a level, in decimal; empty when unknown.
        std::string roleCT;
        std::string roleLUT;

        std::string ToString() const;
    };

    enum class UploadType { CreateRole, EnterGame, RoleLevelUp, ExitGame };

    static SDKManager& Instance();

    SDKManager();

    int ChannelId();
    const std::string& ChannelName();
    /// The channel's number in the launch files.
    int GetGroupChannel();

    void InitSDK();
    /// Initialises the channel first when need be. Without a callback, the one given before stays.
    void Login(base::Action<> onSuccess = {});
    /// It is called once.
    void SetLoginFailedListener(base::Action<> onFailure) { _loginFailCallback = std::move(onFailure); }
    void InvokeLoginFailCallback();
    /// Forgets the login and every report of the channel.
    void Initialize();
    /// The game manager follows the answer with the game's own logout.
    void Logout();
    /// The answer only leads to Initialize.
    void LogoutDoNotNeedRep();
    void OnLoggedOut(bool success);
    /// Through the channel's own dialog when it has one.
    void ExitGame();

    /// The item is a JSON object of "id", "name", "amount", "count", "cp_order" and "extra_params". The function gets 0
    /// for paid, 1 for cancelled and 2 for failed. A bad number is logged, and a missing text throws Error.
    void Pay(const std::string& itemJson, script::ScriptFunctionRef callback);
    void ReportPayResult(int result) const;

    /// The login server has taken the channel's login, which is used up.
    void OnSDKLoginGame();
    void OnPlyerLogin(std::uint64_t createTime);
    void OnRoleCreate(std::uint64_t roleId, std::string name, std::uint64_t createTime);
    void OnRoleLogin();
    void OnValueChanged(std::uint32_t key, std::int64_t delta);
    void Upload(UploadType type, const RoleAttribute& role);

    /// The channel's last login as JSON, which serves as the password. It holds a token: never log it.
    std::optional<std::string> loginSDKCBInfo;
    bool hasCallSDKLogin = false;
    bool hasCallInitialize = false;
    bool isInitSucc = false;
    /// A login waits for the initialisation.
    bool isInitRetry = false;
    bool isLogoutSucc = false;
    bool isSwitchAcc = false;
    // An account switch has yet to lead to a new game login.
    bool isShouldRelogin = false;
    bool hasReceiveRelogin = false;

    BrenkSDKMgr::BrenkBaseData platformConfig;
    bool SupportThirdPay = false;
    bool SupportWebActivity = false;

private:
    friend class SDKEventController;

    void TakeRoleFromPlayer(std::string levelUpTime);

    std::optional<int> _channelId;
    std::optional<std::string> _channelName;
    base::Action<> _loginCallback;
    base::Action<> _loginFailCallback;
    script::ScriptFunctionRef payCallback;
    bool logoutDoNotNeedRep = false;
    RoleAttribute roleAttr;
    /// As the last Upload filled it.
    engine::ChannelRole m_role;
};

}  // namespace rivod
