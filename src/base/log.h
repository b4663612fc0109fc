#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/format.h"

namespace rivod::base {

enum class LogLevel { Info, Warning, Error };

/// The most bytes of one line that the log keeps. The rest is cut, and the line ends by saying how much.
inline constexpr std::size_t kLongestLogLine = 64 * 1024;
/// The log file starts again, as the first of the older ones, once it would pass this size; so many older ones are
/// kept.
inline constexpr std::size_t kLargestLogFile = 16 * 1024 * 1024;
inline constexpr std::size_t kOlderLogFiles = 3;

/// Writes one line to the console, the log file and every listener. Any thread may call it. `omitted` is what the
/// caller already cut from the end of the text, which the line then says too.
void WriteLog(LogLevel level, std::string_view text, std::size_t omitted = 0);

/// How much of `text` a line of the log keeps: up to kLongestLogLine bytes, never splitting a UTF-8 character.
std::size_t KeptLength(std::string_view text);
/// `text` as the log keeps it: what KeptLength keeps, followed by "[N bytes cut]" when that or `omitted`, what the
/// caller already cut, is more than none.
std::string CutLine(std::string_view text, std::size_t omitted = 0);

/// Sends lines to `file` too from now on. The file that was there becomes the first older one (the file's name with
/// ".1" before its extension), and the older ones move along. A file that can't be opened is logged.
void OpenLogFile(const std::filesystem::path& file);
/// Stops sending lines to the file.
void CloseLogFile();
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
