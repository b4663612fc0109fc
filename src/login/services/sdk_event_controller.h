#pragma once

#include "engine/platform/vendor/channel_service.h"

namespace rivod {

/// Turns the channel's answers into the state of the SDKManager, which makes it.
class SDKEventController final : public engine::ChannelListener {
public:
    void onInitSuccess() override;
    void onInitFailed(const std::string& error) override;
    void onLoginSuccess(const engine::ChannelUser& user) override;
    void onSwitchAccountSuccess(const engine::ChannelUser& user) override;
    void onLoginFailed(const std::string& error) override;
    void onLogoutSuccess() override;
    void onPaySuccess(const std::string& orderId) override;
    void onPayFailed(const std::string& orderId) override;
    void onPayCancel(const std::string& orderId) override;
    void onExitSuccess() override;

private:
    void OnStart() override;
};

}  // namespace rivod
