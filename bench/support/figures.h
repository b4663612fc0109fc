#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

/// A benchmark program measures with these calls in its `main` and prints one table row for each figure.
namespace rivod::bench {

/// Processor seconds that one call of `work` takes on this thread, as Google Benchmark measures it.
double Seconds(const std::function<void()>& work);
/// The same by the wall clock, for work that waits or runs on other threads.
double WallSeconds(const std::function<void()>& work);
/// How often `work` calls operator new on this thread.
std::int64_t Allocations(const std::function<void()>& work);
/// The process's resident memory now and at its peak, in MB.
double ResidentMegabytes();
double PeakMegabytes();

/// A row for a time that may be at most `limit` times its baseline.
void ReportRatio(std::string_view figure, double seconds, std::string_view baseline, double baselineSeconds,
                 double limit);
/// A row for a figure that may be at most `limit`.
void ReportLimit(std::string_view figure, double value, double limit, std::string_view unit = "");
/// A row for a figure without a target.
void Report(std::string_view figure, double value, std::string_view unit);

}  // namespace rivod::bench
