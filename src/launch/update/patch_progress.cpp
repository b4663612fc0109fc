/*
 * Each accepted call closes a span of more than one second, measures the speed over that span
 * alone, and raises the displayed count if the new one is higher and within the total.
 */
#include "launch/update/patch_progress.h"

#include "base/format.h"

namespace rivod {
namespace {

constexpr double kKilobyte = 1024;
constexpr double kMegabyte = 1024 * kKilobyte;
constexpr double kSecondsBetweenReports = 1;

std::string SpeedText(double bytesPerSecond) {
    if (bytesPerSecond > kMegabyte) return base::Format("{0:0.00} M/s", bytesPerSecond / kMegabyte);
    if (bytesPerSecond > kKilobyte) return base::Format("{0:0.00} K/s", bytesPerSecond / kKilobyte);
    return base::Format("{0:0} B/s", bytesPerSecond);
}

}  // namespace

// With a total of 10 MB, 2 MB at the last report at 10 s and 3 MB now at 12 s, 1 MB in 2 s gives
// "3.00M/10.00M" and "512.00 K/s".
std::optional<PatchProgress::Report> PatchProgress::Update(double now, std::int64_t bytes) {
    const double elapsed = now - m_LastUpdateProgressTime;
    if (elapsed <= kSecondsBetweenReports) return std::nullopt;
    m_LastUpdateProgressTime = now;

    // A restarted download takes its bytes back.
    const auto progressed = std::max<std::int64_t>(0, bytes - std::exchange(m_lastBytes, bytes));
    if (bytes > m_shown && bytes <= m_total) m_shown = bytes;
    return Report{base::Format("{0:0.00}M/{1:0.00}M", m_shown / kMegabyte, m_total / kMegabyte),
                  SpeedText(progressed / elapsed)};
}

float PatchProgress::Fraction() const {
    return m_total > 0 ? static_cast<float>(static_cast<double>(m_shown) / m_total) : 0;
}

}  // namespace rivod
