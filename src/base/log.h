#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

#include "base/format.h"

namespace rivod::base {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the console, the log file and every listener. Any thread may call it.
void WriteLog(LogLevel level, std::string_view text);

/// Sends lines to `file` too from now on, replacing its content. A file that can't be opened is logged.
void OpenLogFile(const std::filesystem::path& file);
void SetLogToConsole(bool enabled);

/// Hears every line, on the thread that wrote it, for as long as it lives.
class LogListener {
public:
    explicit LogListener(std::function<void(LogLevel, std::string_view)> onLine);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    std::function<void(LogLevel, std::string_view)> m_onLine;
};

template <class... Arguments>
void Log(std::string_view pattern, const Arguments&... arguments) {
    WriteLog(LogLevel::Info, Message(pattern, arguments...));
}

template <class... Arguments>
void LogWarning(std::string_view pattern, const Arguments&... arguments) {
    WriteLog(LogLevel::Warning, Message(pattern, arguments...));
}

template <class... Arguments>
void LogError(std::string_view pattern, const Arguments&... arguments) {
    WriteLog(LogLevel::Error, Message(pattern, arguments...));
}

/// Runs a callback whose failure must not stop its caller: an error is logged, and the result is false.
template <class Callback>
bool Guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        WriteLog(LogLevel::Error, error.what());
        return false;
    }
}

}  // namespace rivod::base
