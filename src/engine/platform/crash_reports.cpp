/*
 * Logs an uncaught exception from a terminate handler, tagged with the details given to Start, and
 * then aborts. The destructor puts the earlier handler back.
 */
#include "engine/platform/crash_reports.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace rivod::engine {

CrashReports::~CrashReports() {
    if (m_config) std::set_terminate(m_previous);
}

void CrashReports::Start(Config config) {
    // Only the first Start saves the handler; a second would save OnTerminate itself as the
    // previous one.
    if (!m_config) m_previous = std::set_terminate(&OnTerminate);
    m_applicationId = CurrentSettings().Text("crash_report_id");
    m_config = std::move(config);
}

void CrashReports::OnTerminate() {
    std::string reason = "unknown";
    try {
        // Terminate can also run with no exception in flight, and the reason then stays "unknown".
        if (const auto uncaught = std::current_exception()) std::rethrow_exception(uncaught);
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    if (const CrashReports* reports = FindService<CrashReports>()) {
        const Config& config = *reports->m_config;
        base::LogError("crash in application [{0}] {1}, {2}, user {3}: {4}", reports->m_applicationId, config.version,
                       config.channel, config.user, reason);
    }
    std::abort();
}

}  // namespace rivod::engine
