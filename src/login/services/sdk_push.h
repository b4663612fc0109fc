#pragma once

#include <cstdint>
#include <string>

#include "framework/facade/manager.h"

namespace rivod {

/// Registers the device for push messages, gives the scripts its token, and schedules their local notifications.
class SDKPush : public Manager {
public:
    static void Describe(engine::Fields<SDKPush>& fields);

    /// The size that the data folder's "push_log.txt" starts again at, having become "push_log.1.txt". Each entry
    /// keeps at most a line of the log.
    static constexpr std::uintmax_t kLargestLog = 1 << 20;

    /// Stops the entries in the data folder's "push_log.txt".
    void DisableDebug(bool disable) { no_log = disable; }

    void ShowNotifyDelay(int uid, std::int64_t second, int acceptFrom, int acceptTo, const std::string& title,
                         const std::string& content);
    void CancelNotify(int uid);
    void ShowNotifyWhenRepeat(int uid, const std::string& name, std::int64_t startTime, std::int64_t intervalTime);
    void ToggleOnBootUpAuto();
    void TogglePushSets(int key, bool value);

    /// A token that comes before the scripts have started waits for them.
    void CallbackPush_SUC(const std::string& token);
    void CallbackPush_FAIL(const std::string& /*reason*/) {}

private:
    void OnStart() override;

    void WriteLog(const std::string& entry) const;

    bool no_log = false;
};

}  // namespace rivod
