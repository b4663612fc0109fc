#include "support/figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/format.h"

namespace {
thread_local std::int64_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace rivod::bench {
namespace {

/// Keeps the best of the repetitions, which is the one least disturbed by other processes.
struct BestRun : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            cpu = std::min(cpu, run.cpu_accumulated_time / run.iterations);
            wall = std::min(wall, run.real_accumulated_time / run.iterations);
        }
    }

    double cpu = INFINITY;
    double wall = INFINITY;
};

void Measure(const std::function<void()>& work, bool byWallClock, BestRun& best) {
    auto* measured = benchmark::RegisterBenchmark("work", [&](benchmark::State& state) {
        while (state.KeepRunning()) work();
    });
    measured->MinTime(0.1)->Repetitions(3);
    if (byWallClock) measured->UseRealTime();
    benchmark::RunSpecifiedBenchmarks(&best, "all");
    benchmark::ClearRegisteredBenchmarks();
}

double StatusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
    }
    return 0;
}

std::string Duration(double seconds) {
    if (seconds < 1e-6) return base::Format("{0:F1} ns", seconds * 1e9);
    if (seconds < 1e-3) return base::Format("{0:F1} µs", seconds * 1e6);
    return base::Format("{0:F2} ms", seconds * 1e3);
}

std::string Amount(double value, std::string_view unit) {
    return base::Format(value == std::floor(value) ? "{0:F0}{1}{2}" : "{0:F2}{1}{2}", value, unit.empty() ? "" : " ",
                        unit);
}

void Row(std::string_view figure, std::string_view value, std::string_view baseline, std::string_view target,
         std::string_view verdict) {
    std::puts(base::Format("| {0} | {1} | {2} | {3} | {4} |", figure, value, baseline, target, verdict).c_str());
}

}  // namespace

double Seconds(const std::function<void()>& work) {
    BestRun best;
    Measure(work, false, best);
    return best.cpu;
}

double WallSeconds(const std::function<void()>& work) {
    BestRun best;
    Measure(work, true, best);
    return best.wall;
}

std::int64_t Allocations(const std::function<void()>& work) {
    const std::int64_t before = allocations;
    work();
    return allocations - before;
}

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

double PeakMegabytes() {
    return StatusMegabytes("VmHWM:");
}

void ReportRatio(std::string_view figure, double seconds, std::string_view baseline, double baselineSeconds,
                 double limit) {
    const double ratio = seconds / baselineSeconds;
    Row(figure, base::Format("{0} ({1:F2}x)", Duration(seconds), ratio),
        base::Format("{0}: {1}", baseline, Duration(baselineSeconds)), base::Format("at most {0}x", limit),
        ratio <= limit ? "met" : "missed");
}

void ReportLimit(std::string_view figure, double value, double limit, std::string_view unit) {
    Row(figure, Amount(value, unit), "", "at most " + Amount(limit, unit), value <= limit ? "met" : "missed");
}

void Report(std::string_view figure, double value, std::string_view unit) {
    Row(figure, Amount(value, unit), "", "", "");
}

}  // namespace rivod::bench
