/*
 * Gathers log lines from all threads in a locked Inbox, which Deliver empties in the Completions
 * phase to call the listeners. It also answers requests for the advertising identifier through a
 * posted callback.
 */
#include "engine/platform/notifications.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace rivod::engine {

struct LogRelay::Inbox {
    void Add(base::LogLevel level, std::string_view text) {
        const std::lock_guard lock(mutex);
        // Without this test a listener that logs would cause itself another call in each frame.
        // Lines from other threads are still taken during delivery.
        if (std::this_thread::get_id() != deliverer) lines.emplace_back(level, text);
    }

    std::vector<std::pair<base::LogLevel, std::string>> Take(std::thread::id newDeliverer) {
        const std::lock_guard lock(mutex);
        deliverer = newDeliverer;
        return std::exchange(lines, {});
    }

    std::mutex mutex;
    std::vector<std::pair<base::LogLevel, std::string>> lines;
    std::thread::id deliverer;
    // Declared last, so that it is destroyed first and can't call Add once the mutex and the lines
    // are gone.
    base::LogListener listener{[this](base::LogLevel level, std::string_view text) { Add(level, text); }};
};

LogRelay::LogRelay() : m_inbox(std::make_unique<Inbox>()) {
    Runtime::Current().AddSystem(Phase::Completions, [this] { Deliver(); });
}

LogRelay::~LogRelay() = default;

void LogRelay::Deliver() {
    // The listeners run without the lock, since one that logs comes back into Add, which takes it.
    const auto lines = m_inbox->Take(std::this_thread::get_id());
    for (const auto& [level, text] : lines) {
        // For "oops\nstack traceback:" the cut is at 4: the message is "oops" and the trace starts
        // at 5, past the line break. With no trace the cut is the text's size, and the second part
        // is empty.
        const std::size_t trace = std::min(text.find("\nstack traceback:"), text.size());
        base::Guarded([&] { received(text.substr(0, trace), text.substr(std::min(trace + 1, text.size())), level); });
    }
    const std::lock_guard lock(m_inbox->mutex);
    // An empty id matches no running thread, so this thread's lines are gathered again.
    m_inbox->deliverer = {};
}

void RequestAdvertisingIdentifier(AdvertisingIdentifierCallback callback) {
    Runtime::Current().Post([callback = std::move(callback)] {
        const std::string identifier = CurrentSettings().Text("advertising_id");
        callback(identifier, !identifier.empty(), "");
    });
}

}  // namespace rivod::engine
