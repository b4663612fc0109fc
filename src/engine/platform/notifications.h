#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/log.h"

namespace rivod::engine {

/// The text, a stack trace where the text came with one, and the level.
using LogCallback = base::Delegate<void(const std::string&, const std::string&, base::LogLevel), struct LogTag>;

/// Hands log lines to listeners on the main thread, once a frame, whichever thread wrote them. Lines that the listeners
/// write themselves are not handed to them. Reached as Service<LogRelay>(), and hears nothing before that.
class LogRelay {
public:
    LogRelay();
    ~LogRelay();

    LogCallback received;

private:
    void Deliver();

    struct Inbox;
    std::unique_ptr<Inbox> m_inbox;
};

/// The identifier, whether tracking is allowed, and an error text.
using AdvertisingIdentifierCallback =
    base::Delegate<void(const std::string&, bool, const std::string&), struct AdvertisingIdentifierTag>;

/// Answers in a later frame with the setting "advertising_id"; without one, tracking is off.
void RequestAdvertisingIdentifier(AdvertisingIdentifierCallback callback);

}  // namespace rivod::engine
