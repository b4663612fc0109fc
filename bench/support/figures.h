#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// A benchmark program measures with these calls in its `main` and prints one table row for each figure.
///
/// A ratio is measured in rounds that alternate between the figure and its baseline, so that whatever else the machine
/// does at the time falls on both alike; its row gives the median of the rounds' ratios with the lowest and highest.
/// Under callgrind (as `./dev bench` runs some programs a second time) only the rows of compared instructions appear.
namespace rivod::bench {

using Work = std::function<void()>;
/// Builds what one side of a comparison needs, then hands its work to `measure`, which returns when the rounds are
/// over. Whatever the side built may then go.
using Side = std::function<void(const std::function<void(const Work&)>& measure)>;

enum class Clock {
    /// The calling thread's processor time, which waiting and other processes don't add to.
    Processor,
    /// For work that waits or runs on other threads.
    Wall,
};

struct Comparison {
    std::string_view figure;
    std::string_view baseline;
    /// The figure may take at most this many times its baseline's time; 0 for a figure without a target.
    double limit = 0;
    Clock clock = Clock::Processor;
    /// Where time swings with the machine's load, the same work is also counted in instructions under callgrind.
    bool instructions = false;
    int rounds = 15;
    /// How many of what the row names one call of a Work does; the row gives times and instructions for one.
    double each = 1;
};

/// Both sides live in this process. Each call of a Work is one repetition.
void Compare(const Comparison& comparison, const Work& figure, const Work& baseline);
/// For sides that cannot live side by side, such as two engine runtimes: each is built in a process of its own, and
/// the rounds still alternate between them. The processes start as copies of this one, heap and all, so a program
/// makes such comparisons before work that leaves much behind.
void CompareApart(const Comparison& comparison, const Side& figure, const Side& baseline);

/// Processor seconds that one call of `work` takes on this thread, as Google Benchmark measures it.
double Seconds(const std::function<void()>& work);
/// The same by the wall clock, for work that waits or runs on other threads.
double WallSeconds(const std::function<void()>& work);
/// How often `work` calls operator new on this thread.
std::int64_t Allocations(const std::function<void()>& work);
/// The process's resident memory now and at its peak, in MB.
double ResidentMegabytes();
double PeakMegabytes();

/// Whether the program runs under callgrind, where only compared instructions are reported: work behind no such row
/// may be skipped, and must be where it waits on another thread, which callgrind runs in turns.
bool UnderCallgrind();

/// A row for a figure that may be at most `limit`.
void ReportLimit(std::string_view figure, double value, double limit, std::string_view unit = "");
/// A row for a figure without a target.
void Report(std::string_view figure, double value, std::string_view unit);

}  // namespace rivod::bench
