/*
 * Plays the publishing channel on the desktop: it signs in accounts from the settings and lets the
 * prescribed outcomes decide how a request ends. A request is recorded, its outcome is drawn at
 * once, and Answer queues the matching listener event for a later frame. The index of the current
 * account is the state that Login and the tool bar's switch share. The role reports are recorded
 * without an answer.
 */
#include "engine/platform/vendor/channel_service.h"

#include "engine/core/core.h"
#include "engine/platform/settings.h"
#include "engine/platform/vendor/desktop_vendor.h"

namespace rivod::engine {
namespace {

using Outcome = DesktopVendor::Outcome;

/// Stands for the floating button that a channel lays over the game.
class ChannelToolBar final : public Component {
public:
    static void Describe(Fields<ChannelToolBar>& fields) {
        fields.Method("SwitchAccount", &ChannelToolBar::SwitchAccount);
    }

    base::Action<> onSwitchAccount;

private:
    void SwitchAccount() { onSwitchAccount(); }
};

RIVOD_COMPONENT(ChannelToolBar, "HostEngine.ChannelToolBar");

// Reads the raw settings, for keys that Settings::Channel doesn't carry. Null when either the
// section or the key is absent.
const base::Json* ChannelSetting(std::string_view key) {
    const base::Json* channel = CurrentSettings().raw.Find("channel");
    return channel ? channel->Find(key) : nullptr;
}

// The settings' main account comes first and the others follow in their order, so the list is
// never empty and index 0 always exists. It is built anew at each call.
std::vector<ChannelUser> Accounts() {
    const Settings::Channel& channel = CurrentSettings().channel;
    std::vector<ChannelUser> accounts{{channel.userId, channel.userName, channel.token}};
    if (const base::Json* others = ChannelSetting("other_accounts")) {
        for (const base::Json& other : others->AsArray()) {
            accounts.push_back(
                {other.At("user_id").AsString(), other.At("user_name").AsString(), other.At("token").AsString()});
        }
    }
    return accounts;
}

// The values go by position, without names, in an order that differs from that of the struct's
// fields. A reader of the records depends on this order.
base::Json ToJson(const ChannelRole& role) {
    return base::Json::Array{role.serverName,    role.serverId,  role.roleId,     role.roleName,     role.roleLevel,
                             role.balance,       role.vipLevel,  role.power,      role.createTime,   role.gender,
                             role.partyName,     role.partyId,   role.profession, role.professionId, role.partyRoleId,
                             role.partyRoleName, role.friendList};
}

class DesktopChannel final : public ChannelService {
public:
    void SetListener(Handle<ChannelListener> listener) override { m_listener = listener; }
    int Type() override { return CurrentSettings().channel.type; }
    std::string Name() override { return CurrentSettings().channel.name; }

    bool HasExitDialog() override {
        const base::Json* setting = ChannelSetting("exit_dialog");
        // Only the JSON value true counts; an absent setting means no dialog.
        return setting && *setting == true;
    }

    // The tool bar appears on success alone, before the listener hears of it.
    void Init() override {
        m_vendor.Record("channel.Init");
        if (m_vendor.NextOutcome("init") != Outcome::Success) {
            return Answer(&ChannelListener::onInitFailed, std::string("the channel is out of reach"));
        }
        ShowToolBar();
        Answer(&ChannelListener::onInitSuccess);
    }

    void Login() override {
        m_vendor.Record("channel.Login");
        const ChannelUser user = Accounts().at(m_account);
        // The outcome is drawn first, so an account with an empty id uses up a turn of "login"
        // too. A cancelled login is reported as a failed one.
        if (m_vendor.NextOutcome("login") != Outcome::Success || user.id.empty()) {
            return Answer(&ChannelListener::onLoginFailed, std::string("nobody signed in"));
        }
        Answer(&ChannelListener::onLoginSuccess, user);
    }

    // Draws no outcome and leaves m_account alone, so the next Login signs in the same account.
    void Logout() override {
        m_vendor.Record("channel.Logout");
        Answer(&ChannelListener::onLogoutSuccess);
    }

    void Exit() override {
        m_vendor.Record("channel.Exit");
        // The listener has no event for an exit that didn't happen, so any other outcome passes in
        // silence.
        if (m_vendor.NextOutcome("exit") == Outcome::Success) Answer(&ChannelListener::onExitSuccess);
    }

    void Pay(const ChannelOrder& order, const ChannelRole& role) override {
        m_vendor.Record("channel.Pay", {order.goodsId, order.goodsName, order.amount, order.count, order.orderId,
                                        order.callbackUrl, order.extraParams, ToJson(role)});
        // Each outcome has its own event, and the order's id is all that ties it to this call.
        switch (m_vendor.NextOutcome("pay")) {
            case Outcome::Success: return Answer(&ChannelListener::onPaySuccess, order.orderId);
            case Outcome::Cancel: return Answer(&ChannelListener::onPayCancel, order.orderId);
            case Outcome::Failure: return Answer(&ChannelListener::onPayFailed, order.orderId);
        }
    }

    void ReportRoleCreated(const ChannelRole& role) override { Report("channel.RoleCreated", role); }
    void ReportGameEntered(const ChannelRole& role) override { Report("channel.GameEntered", role); }
    void ReportRoleUpdated(const ChannelRole& role) override { Report("channel.RoleUpdated", role); }

private:
    // The arguments are copied into the answer, since the caller's own are gone by the time it
    // runs. The listener is looked up only then: one set after the request still hears it, and
    // without one the answer is dropped.
    template <class Method, class... Arguments>
    void Answer(Method method, Arguments... arguments) {
        m_vendor.AnswerLater([=, this] {
            if (m_listener) (*m_listener.*method)(arguments...);
        });
    }

    // Passes the role's values as the arguments themselves, whereas Pay nests them as one array
    // within its own.
    void Report(std::string_view name, const ChannelRole& role) { m_vendor.Record(name, ToJson(role).AsArray()); }

    void ShowToolBar() {
        // A second Init keeps the button that is already there.
        if (m_toolBar) return;
        m_toolBar = SceneObject::Create("ChannelToolBar")->AddComponent<ChannelToolBar>();
        m_toolBar->onSwitchAccount = [this] { SwitchAccount(); };
        // Otherwise the button would go with the scene in which Init was called.
        KeepAcrossLoads(m_toolBar->Object());
    }

    void SwitchAccount() {
        const std::vector<ChannelUser> accounts = Accounts();
        // With three accounts the index goes 0, 1, 2, 0. With one it stays 0, and the listener is
        // told of the same account again.
        m_account = (m_account + 1) % accounts.size();
        // The id alone is recorded, as the token is a secret.
        m_vendor.Record("channel.SwitchAccount", {accounts[m_account].id});
        Answer(&ChannelListener::onSwitchAccountSuccess, accounts[m_account]);
    }

    DesktopVendor& m_vendor = Service<DesktopVendor>();
    Handle<ChannelListener> m_listener;
    Handle<ChannelToolBar> m_toolBar;
    std::size_t m_account = 0;
};

}  // namespace

ChannelService& ChannelService::Current() {
    return VendorService<ChannelService, DesktopChannel>();
}

}  // namespace rivod::engine
