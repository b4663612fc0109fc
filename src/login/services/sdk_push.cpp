/*
 * Connects the platform's push activity with the scripts and keeps a small text record of the
 * notifications asked for. OnStart binds the two callbacks, registers, and clears the old record;
 * the token comes back through CallbackPush_SUC and goes on to the scripts in a routine. The other
 * calls are handed to the activity by method name, and ShowNotifyDelay and CancelNotify also add
 * an entry through WriteLog.
 */
#include "login/services/sdk_push.h"

#include <fstream>

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "engine/platform/vendor/activities.h"
#include "engine/platform/vendor/desktop_vendor.h"
#include "framework/game/game_manager.h"
#include "framework/game/wall_clock.h"
#include "framework/helpers/util.h"

namespace rivod {
namespace {

using engine::PushActivity;

std::filesystem::path LogFile() {
    return engine::Application::PersistentDataPath() + "/push_log.txt";
}

/// Where the record goes on once it is full.
std::filesystem::path OlderLogFile() {
    return engine::Application::PersistentDataPath() + "/push_log.1.txt";
}

/// The most of a script's text that an entry keeps, and how much was cut.
std::string_view Kept(std::string_view text, std::size_t& omitted) {
    const std::size_t kept = base::KeptLength(text);
    // Adds to the count rather than setting it, so that one count can cover both title and
    // content.
    omitted += text.size() - kept;
    return text.substr(0, kept);
}

void CallActivity(const std::string& method, base::Json::Array arguments = {}) {
    PushActivity* activity = PushActivity::Find();
    // Without a push activity the call is dropped with a log line, so callers need no check of
    // their own.
    if (!activity) return base::Log("push not register,no ajo");
    activity->Call(method, std::move(arguments));
}

// The token is taken by value because the routine may outlive the callback's reference while it
// waits frame by frame. The table is looked up only after the wait.
engine::Routine SubmitToken(std::string token) {
    using namespace HostFramework;
    while (!GameManager::IsInitialized()) co_await engine::NextFrame{};
    const script::Variant table = base::Require(LuaManager::Current()->State()).Globals().Get("MessagePush");
    Util::CallMethod("MessagePush", "RequestSubmitTokenAndPhone", table, token, 1);
}

}  // namespace

RIVOD_COMPONENT(SDKPush, "SDKPush");

void SDKPush::Describe(engine::Fields<SDKPush>& fields) {
    fields.Method("CallbackPush_SUC", &SDKPush::CallbackPush_SUC)
        .Method("CallbackPush_FAIL", &SDKPush::CallbackPush_FAIL);
}

void SDKPush::OnStart() {
    if (PushActivity* activity = PushActivity::Find()) {
        // Bound before the registration below, so that its answer finds them.
        activity->onRegistered = engine::Bind(this, &SDKPush::CallbackPush_SUC);
        activity->onRegistrationFailed = engine::Bind(this, &SDKPush::CallbackPush_FAIL);
    }
    CallActivity("BrenkPushRegister");
    std::error_code ignored;
    // Each start begins a new record. The error code keeps a failed removal from throwing.
    std::filesystem::remove(LogFile(), ignored);
    std::filesystem::remove(OlderLogFile(), ignored);
}

void SDKPush::ShowNotifyDelay(int uid, std::int64_t second, int acceptFrom, int acceptTo, const std::string& title,
                              const std::string& content) {
    CallActivity("ShowNotifyDelay", {uid, second, acceptFrom, acceptTo, title, content});
    if (no_log) return;
    std::size_t omitted = 0;
    const std::string entry =
        base::Format("++Add one:uid:{0},second:{1},accept_from:{2}, accept_to{3}, title:{4}, content:{5}", uid, second,
                     acceptFrom, acceptTo, Kept(title, omitted), Kept(content, omitted));
    WriteLog(base::CutLine(entry, omitted));
}

void SDKPush::CancelNotify(int uid) {
    CallActivity("CancelNotify", {uid});
    WriteLog(base::Format("--Remove one:uid:{0}", uid));
}

void SDKPush::ShowNotifyWhenRepeat(int, const std::string& name, std::int64_t startTime, std::int64_t intervalTime) {
    CallActivity("ShowNotifyWhenRepeat", {name, startTime, intervalTime});
}

void SDKPush::ToggleOnBootUpAuto() {
    CallActivity("ToggleOnBootUpAuto");
}

void SDKPush::TogglePushSets(int key, bool value) {
    CallActivity("TogglePushSets", {key, value});
}

void SDKPush::CallbackPush_SUC(const std::string& token) {
    base::Log("param:{0}", engine::kMaskedSecret);
    StartRoutine(SubmitToken(token));
}

void SDKPush::WriteLog(const std::string& entry) const {
    if (no_log) return;
    const std::string line = base::Format("{0} : ,{1}\n", WallClock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss"), entry);
    // Scripts write the entries, so the record is held as the log is: full, it becomes the older one and starts again.
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(LogFile(), failure);
    // A missing file sets `failure` and so skips the move; the append then creates it. With
    // 1,048,500 bytes there and a line of 100, the sum of 1,048,600 exceeds the limit of
    // 1,048,576, so the line opens a new file. The rename replaces the previous older record.
    if (!failure && size + line.size() > kLargestLog) std::filesystem::rename(LogFile(), OlderLogFile(), failure);
    std::ofstream(LogFile(), std::ios::app) << line;
}

}  // namespace rivod
