#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"

namespace rivod::test {

/// The lines logged while it lives.
class CapturedLog {
public:
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    /// Forgets the lines so far, and the memory that they hold.
    void Clear() {
        const std::lock_guard lock(m_mutex);
        std::vector<std::string>().swap(m_lines);
        std::vector<std::string>().swap(m_errors);
    }

    /// Keeps no lines from now on: for a test that weighs the process's memory while the client logs much.
    void KeepNone() {
        const std::lock_guard lock(m_mutex);
        m_keepsNone = true;
    }

    int Count(std::string_view text) const {
        const std::lock_guard lock(m_mutex);
        return std::ranges::count_if(m_lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    std::vector<std::string> Lines() const {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

    std::vector<std::string> Errors() const {
        const std::lock_guard lock(m_mutex);
        return m_errors;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_errors;
    bool m_keepsNone = false;
    base::LogListener m_listener{[this](base::LogLevel level, std::string_view text) {
        const std::lock_guard lock(m_mutex);
        if (m_keepsNone) return;
        m_lines.emplace_back(text);
        if (level == base::LogLevel::Error) m_errors.emplace_back(text);
    }};
};

}  // namespace rivod::test
