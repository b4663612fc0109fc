/*
 * Plays the account service and the push service on the desktop. A call by name is first recorded,
 * then either answered at once from the settings or matched to an event that DesktopVendor runs in
 * a later frame. The outcome of an account request is drawn when that event runs, not when the
 * call is made.
 */
#include "engine/platform/vendor/activities.h"

#include "engine/platform/settings.h"
#include "engine/platform/vendor/desktop_vendor.h"

namespace rivod::engine {
namespace {

constexpr int kSucceeded = 100;

/// A method of the account service that ends in an event.
struct Request {
    // Matched exactly, including case, against the name given to Call.
    std::string_view method;
    /// Its name among the settings' outcomes.
    const char* action;
    // The first argument of onEvent, by which the game tells the answers apart.
    int eventType;
    // The "result_code" of each way to miss success; both may hold the same number, and then the
    // game can't tell them apart.
    int cancelled;
    int failed;
    // Whether success also brings the user's id, name and session.
    bool signsIn = false;
};

// Login and SwitchAccount share the action "login", so both move on the same list of outcomes:
// with "success", "cancel" there, a Login that succeeds makes the next SwitchAccount end in 301.
constexpr Request kRequests[] = {
    {"InitSDK", "init", 0, 101, 101},        {"Login", "login", 1, 201, 202, true},
    {"Logout", "logout", 2, -100, -100},     {"SwitchAccount", "login", 3, 301, 301, true},
    {"CallAnyFunction", "vip", 4, 601, 601}, {"ExitGame", "exit", 5, 402, 402},
    {"PayItem", "pay", 6, 502, 501},
};

class DesktopActivity final : public Activity {
public:
    base::Json Call(const std::string& method, base::Json::Array arguments) override {
        m_vendor.Record("activity." + method, std::move(arguments));
        if (method == "GetChannel") return CurrentSettings().channel.name;
        if (method == "GetVersion") return CurrentSettings().Text("channel.version", "1.0");
        // A name outside the table has been recorded all the same, but raises no event and returns
        // null.
        if (const auto request = std::ranges::find(kRequests, method, &Request::method);
            request != std::end(kRequests)) {
            // `request` points into the static table, so it stays valid until the answer runs.
            m_vendor.AnswerLater([this, request] { onEvent(request->eventType, Result(*request).Dump()); });
        }
        return {};
    }

private:
    base::Json Result(const Request& request) {
        using enum DesktopVendor::Outcome;
        const DesktopVendor::Outcome outcome = m_vendor.NextOutcome(request.action);
        base::Json result;
        // A cancelled PayItem gives 502 and a failed one 501, while every success gives 100.
        result.Set("result_code", outcome == Success  ? kSucceeded
                                  : outcome == Cancel ? request.cancelled
                                                      : request.failed);
        if (outcome == Success && request.signsIn) {
            const Settings::Channel& channel = CurrentSettings().channel;
            result.Set("user_id", channel.userId);
            result.Set("user_name", channel.userName);
            result.Set("session_id", channel.token);
        }
        return result;
    }

    DesktopVendor& m_vendor = Service<DesktopVendor>();
};

class DesktopPush final : public PushActivity {
public:
    void Call(const std::string& method, base::Json::Array arguments) override {
        m_vendor.Record("push." + method, std::move(arguments));
        if (method != "BrenkPushRegister") return;
        m_vendor.AnswerLater([this] {
            const std::string token = CurrentSettings().Text("push.token");
            // The token is read when the answer runs; an empty one counts as a failed
            // registration.
            token.empty() ? onRegistrationFailed("the settings hold no push token") : onRegistered(token);
        });
    }

private:
    DesktopVendor& m_vendor = Service<DesktopVendor>();
};

}  // namespace

Activity& Activity::Current() {
    return VendorService<Activity, DesktopActivity>();
}

PushActivity* PushActivity::Find() {
    // Without a "push" section no desktop form is wired, so the result is whatever the Port
    // already holds, which may be null.
    if (!CurrentSettings().raw.Find("push")) return Port<PushActivity>::Find();
    return &VendorService<PushActivity, DesktopPush>();
}

}  // namespace rivod::engine
