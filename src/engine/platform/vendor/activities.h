#pragma once

#include <string>

#include "base/delegate.h"
#include "base/json.h"

namespace rivod::engine {

/// The phone's current activity, whose methods are called by name. The desktop's carries an account service that
/// works from the settings of the channel.
class Activity {
public:
    static Activity& Current();

    virtual ~Activity() = default;
    /// Null for a method without a result.
    virtual base::Json Call(const std::string& method, base::Json::Array arguments = {}) = 0;

    /// The account service's events, on the main thread: a type, and a JSON object with a "result_code".
    base::Action<int, const std::string&> onEvent;
};

/// The activity that schedules notifications and registers the device with the push service. The desktop's registers
/// it under the setting "push.token".
class PushActivity {
public:
    /// Null on a device that has none.
    static PushActivity* Find();

    virtual ~PushActivity() = default;
    virtual void Call(const std::string& method, base::Json::Array arguments = {}) = 0;

    /// With the device's token.
    base::Action<const std::string&> onRegistered;
    /// With the reason.
    base::Action<const std::string&> onRegistrationFailed;
};

}  // namespace rivod::engine
