#pragma once

#include <exception>
#include <optional>
#include <string>

namespace rivod::engine {

/// The crash-report service, a Service. On the desktop a report is a line in the log, tagged with who crashed.
class CrashReports {
public:
    struct Config {
        std::string channel;
        std::string version;
        std::string user;
    };

    ~CrashReports();

    /// Reports uncaught exceptions from now on, under the setting "crash_report_id".
    void Start(Config config);
    /// Says who is playing. It does nothing before Start.
    void SetUser(std::string user) {
        if (m_config) m_config->user = std::move(user);
    }
    /// Nothing before Start.
    const std::optional<Config>& Started() const { return m_config; }

private:
    [[noreturn]] static void OnTerminate();

    std::string m_applicationId;
    std::optional<Config> m_config;
    std::terminate_handler m_previous = nullptr;
};

}  // namespace rivod::engine
