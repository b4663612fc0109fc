/*
 * Adapts the login's singletons to the interfaces through which the framework, the resources and
 * the launch reach them, so that those need not know the login's classes. The three adapters hold
 * no state: their calls look up the manager and forward to it. WireLoginIntoLowerFloors puts them
 * behind their ports.
 */
#include "login/wiring.h"

#include "framework/game/game_manager.h"
#include "framework/ports.h"
#include "framework/text/string_const.h"
#include "launch/ports.h"
#include "login/road/login_manager.h"
#include "login/road/message_manager.h"
#include "login/road/role_controller.h"
#include "login/services/analytics_mgr.h"
#include "login/services/sdk_manager.h"
#include "net/net.h"
#include "resources/ports.h"

namespace rivod {
namespace {

// Shared by Session and HandOver. Without a login manager it does nothing.
void JumpBack() {
    if (const auto login = LoginManager::Instance()) login->JumpToCheckUpdate();
}

class Session final : public GameSession {
    void StartAnalytics() override { AnalyticsMgr::Init(); }
    bool IsLogoutReported() override { return SDKManager::Instance().isLogoutSucc; }
    void ResetChannel() override { SDKManager::Instance().Initialize(); }
    // Reads and clears the flag in one step, so that one switch is taken once; IsLogoutReported
    // leaves its flag standing.
    bool TakeAccountSwitch() override { return std::exchange(SDKManager::Instance().isSwitchAcc, false); }
    bool IsInGame() override { return LoginManager::Instance() && LoginManager::Instance()->IsInGame(); }
    void Logout() override { LoginManager::Instance()->Logout(); }
    void JumpToCheckUpdate() override { JumpBack(); }
    void OfferScriptsAgain() override {
        // The text of a patch that could not be fetched, from the built-in set, since the scripts' own are not there.
        constexpr int kCannotUpdate = 108;
        if (const auto login = LoginManager::Instance()) login->OfferLaunchAgain(StringConst::GetText(kCannotUpdate));
    }
};

class Channel final : public PublishingChannel {
    int ChannelId() override { return SDKManager::Instance().ChannelId(); }
};

class HandOver final : public LaunchLogin {
    void InitSDK() override { SDKManager::Instance().InitSDK(); }
    // ShowLoginPanel uses the login manager without a check, so this must have returned true
    // before it.
    bool IsReady() override { return static_cast<bool>(LoginManager::Instance()); }
    void ShowLoginPanel() override { LoginManager::Instance()->ShowLoginPanel(); }
    void JumpToCheckUpdate() override { JumpBack(); }
    void CloseConnection() override { Net::Instance()->Close(); }
};

}  // namespace

void WireLoginIntoLowerFloors() {
    engine::Port<GameSession>::Wire(std::make_unique<Session>());
    engine::Port<PublishingChannel>::Wire(std::make_unique<Channel>());
    engine::Port<LaunchLogin>::Wire(std::make_unique<HandOver>());
    // The functions themselves are handed over, not called, so the wiring makes neither manager.
    HostFramework::GameManager::ProvideModule(ModuleName::Message, &MessageManager::Instance);
    HostFramework::GameManager::ProvideModule(ModuleName::Role, &RoleController::Instance);
}

}  // namespace rivod
