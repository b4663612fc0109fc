#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rivod {

/// Turns a patch's byte count into at most one report a second. What it shows never falls and never passes the total.
class PatchProgress {
public:
    struct Report {
        /// "3.00M/10.00M".
        std::string size;
        /// "512.00 K/s".
        std::string speed;
    };

    explicit PatchProgress(std::int64_t totalBytes = 0) : m_total(totalBytes) {}

    /// `bytes` counts the finished bundles and what has arrived of the running ones.
    std::optional<Report> Update(double now, std::int64_t bytes);
    /// From 0 to 1, as of the last report.
    float Fraction() const;

private:
    std::int64_t m_total;
    std::int64_t m_shown = 0;
    std::int64_t m_lastBytes = 0;
    double m_LastUpdateProgressTime = 0;
};

}  // namespace rivod
