#include "login/services/sdk_event_controller.h"

#include "engine/core/core.h"
#include "login/services/sdk_manager.h"
#include "resources/client.h"

namespace rivod {
namespace {

enum PayResult { kPaid, kCancelled, kFailed };

std::string LoginResult(const engine::ChannelUser& user) {
    const base::Json::Object result{
        {"id", user.id}, {"token", user.token}, {"data", user.name}, {"sdk_id", Client::Sdkid()}};
    return base::Json(result).Dump();
}

}  // namespace

RIVOD_COMPONENT(SDKEventController, "SDKEventController");

void SDKEventController::OnStart() {
    engine::ChannelService::Current().SetListener(engine::Handle(this));
}

void SDKEventController::onInitSuccess() {
    SDKManager& facade = SDKManager::Instance();
    facade.isInitSucc = true;
    if (facade.isInitRetry) facade.Login();
    base::Log("sdk init successful");
}

void SDKEventController::onInitFailed(const std::string&) {
    SDKManager& facade = SDKManager::Instance();
    facade.isInitSucc = false;
    if (facade.isInitRetry) facade.InvokeLoginFailCallback();
    base::LogWarning("sdk init failed");
}

void SDKEventController::onLoginSuccess(const engine::ChannelUser& user) {
    base::Log("sdk login successful");
    SDKManager& facade = SDKManager::Instance();
    facade.loginSDKCBInfo = LoginResult(user);
    facade._loginCallback();
}

void SDKEventController::onSwitchAccountSuccess(const engine::ChannelUser& user) {
    base::Log("switch account successful");
    SDKManager& facade = SDKManager::Instance();
    facade.loginSDKCBInfo = LoginResult(user);
    facade.hasReceiveRelogin = facade.isSwitchAcc = facade.isShouldRelogin = true;
}

void SDKEventController::onLoginFailed(const std::string&) {
    base::LogWarning("sdk login failed");
    SDKManager::Instance().InvokeLoginFailCallback();
}

void SDKEventController::onLogoutSuccess() {
    SDKManager::Instance().OnLoggedOut(true);
}

void SDKEventController::onPaySuccess(const std::string&) {
    SDKManager::Instance().ReportPayResult(kPaid);
}

void SDKEventController::onPayFailed(const std::string&) {
    SDKManager::Instance().ReportPayResult(kFailed);
}

void SDKEventController::onPayCancel(const std::string&) {
    SDKManager::Instance().ReportPayResult(kCancelled);
}

void SDKEventController::onExitSuccess() {
    base::Log("exit game successful");
    engine::Runtime::Current().RequestQuit();
}

}  // namespace rivod
