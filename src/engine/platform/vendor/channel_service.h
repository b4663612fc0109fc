#pragma once

#include <string>

#include "engine/core/component.h"

namespace rivod::engine {

struct ChannelUser {
    std::string id;
    std::string name;
    std::string token;
};

struct ChannelOrder {
    std::string goodsId;
    std::string goodsName;
    double amount = 0;
    int count = 0;
    /// The game's own number for it.
    std::string orderId;
    std::string callbackUrl;
    std::string extraParams;
};

/// What a channel wants to know of the player's role.
struct ChannelRole {
    std::string serverName, serverId;
    std::string roleId, roleName, roleLevel, createTime, gender;
    std::string balance, vipLevel, power;
    std::string profession, professionId;
    std::string partyName, partyId, partyRoleId, partyRoleName;
    std::string friendList;
};

/// Hears the channel's answers, on the main thread.
class ChannelListener : public Component {
public:
    virtual void onInitSuccess() = 0;
    virtual void onInitFailed(const std::string& error) = 0;
    virtual void onLoginSuccess(const ChannelUser& user) = 0;
    /// Unasked: the player has switched in the channel's own interface.
    virtual void onSwitchAccountSuccess(const ChannelUser& user) = 0;
    virtual void onLoginFailed(const std::string& error) = 0;
    virtual void onLogoutSuccess() = 0;
    virtual void onPaySuccess(const std::string& orderId) = 0;
    virtual void onPayFailed(const std::string& orderId) = 0;
    virtual void onPayCancel(const std::string& orderId) = 0;
    virtual void onExitSuccess() = 0;
};

/// The publishing channel, which owns the player's account and takes payments.
///
/// The desktop's signs in the account of the settings. Its object "ChannelToolBar" takes the message "SwitchAccount",
/// which goes on to the next of "channel.other_accounts".
class ChannelService {
public:
    static ChannelService& Current();

    virtual ~ChannelService() = default;

    virtual void SetListener(Handle<ChannelListener> listener) = 0;
    virtual int Type() = 0;
    virtual std::string Name() = 0;
    virtual bool HasExitDialog() = 0;

    // Each of these answers the listener in a later frame.
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Exit() = 0;
    virtual void Pay(const ChannelOrder& order, const ChannelRole& role) = 0;

    virtual void ReportRoleCreated(const ChannelRole& role) = 0;
    virtual void ReportGameEntered(const ChannelRole& role) = 0;
    virtual void ReportRoleUpdated(const ChannelRole& role) = 0;
};

}  // namespace rivod::engine
