/*
 * Sends log lines to the console, an optional file and the registered listeners, all kept in one
 * shared Outputs. WriteLog cuts a line first, then holds the mutex until the last listener
 * returns, so lines from several threads go out one at a time and a slow listener holds up the
 * others. Changes to the outputs take the same mutex.
 */
#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace rivod::base {
namespace {

using LineCallback = std::function<void(LogLevel, std::string_view)>;

std::unique_ptr<spdlog::logger> MakeLogger(spdlog::sink_ptr sink) {
    auto logger = std::make_unique<spdlog::logger>("", std::move(sink));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%-7l%$ %v");
    logger->flush_on(spdlog::level::info);
    return logger;
}

struct Outputs {
    // Recursive, because a listener may log.
    std::recursive_mutex mutex;
    // The _st sinks do no locking of their own and rely on the mutex above.
    std::unique_ptr<spdlog::logger> console = MakeLogger(std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    std::unique_ptr<spdlog::logger> file;
    std::vector<const LineCallback*> listeners;
    bool toConsole = true;
    bool notifying = false;
};

/// Never destroyed: destructors of statics and threads that outlive main may still log.
Outputs& TheOutputs() {
    static Outputs* const outputs = new Outputs;
    return *outputs;
}

spdlog::level::level_enum LibraryLevel(LogLevel level) {
    if (level == LogLevel::Error) return spdlog::level::err;
    return level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::info;
}

}  // namespace

std::size_t KeptLength(std::string_view text) {
    if (text.size() <= kLongestLogLine) return text.size();
    // text[kept] is the first byte dropped; while it continues a character, the cut moves back. A
    // three-byte character that starts at offset 65535 is left out whole, and 65535 bytes stay.
    std::size_t kept = kLongestLogLine;
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    return kept;
}

std::string CutLine(std::string_view text, std::size_t omitted) {
    const std::size_t kept = KeptLength(text);
    if (kept == text.size() && omitted == 0) return std::string(text);
    // For 70000 ASCII bytes with 5 omitted, 65536 stay and the note says 4469. The note comes on
    // top of the limit.
    return Format("{0} [{1} bytes cut]", text.substr(0, kept), text.size() - kept + omitted);
}

void WriteLog(LogLevel level, std::string_view text, std::size_t omitted) {
    // Cut before any output copies it: a script may hand over a line of any length.
    std::string cut;
    if (KeptLength(text) < text.size() || omitted > 0) {
        cut = CutLine(text, omitted);
        text = cut;
    }
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    const spdlog::string_view_t line(text.data(), text.size());
    if (outputs.toConsole) outputs.console->log(LibraryLevel(level), line);
    if (outputs.file) outputs.file->log(LibraryLevel(level), line);

    // What a listener logs is written but not heard, or it would never end.
    if (std::exchange(outputs.notifying, true)) return;
    // An index survives the reallocation that a callback may cause by creating a LogListener. An
    // error that Guarded logs here comes back into WriteLog, where `notifying` keeps it from the
    // listeners.
    for (std::size_t i = 0; i < outputs.listeners.size(); ++i) {
        Guarded([&] { (*outputs.listeners[i])(level, text); });
    }
    outputs.notifying = false;
}

void OpenLogFile(const std::filesystem::path& file) {
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    Guarded([&] {
        // If the file can't be opened, the assignment isn't reached and the earlier logger stays.
        // Guarded then logs with the mutex already held, which a recursive one allows.
        outputs.file = MakeLogger(
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, kLargestLogFile, kOlderLogFiles, true));
    });
}

void CloseLogFile() {
    const std::lock_guard lock(TheOutputs().mutex);
    TheOutputs().file = nullptr;
}

void SetLogToConsole(bool enabled) {
    const std::lock_guard lock(TheOutputs().mutex);
    TheOutputs().toConsole = enabled;
}

LogListener::LogListener(std::function<void(LogLevel, std::string_view)> onLine) : m_onLine(std::move(onLine)) {
    const std::lock_guard lock(TheOutputs().mutex);
    TheOutputs().listeners.push_back(&m_onLine);
}

LogListener::~LogListener() {
    // Waits for a line that another thread is delivering, so the callback isn't destroyed while it
    // runs there.
    const std::lock_guard lock(TheOutputs().mutex);
    std::erase(TheOutputs().listeners, &m_onLine);
}

}  // namespace rivod::base
