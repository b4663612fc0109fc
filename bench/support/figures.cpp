#include "support/figures.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "engine/core/process_memory.h"

namespace rivod::bench {
namespace {

/// A sample repeats the work for about this long, so that the clock's resolution and one interruption weigh little.
constexpr double kSampleSeconds = 0.02;
/// A count of instructions repeats the work until it has run about this many.
constexpr double kCountedInstructions = 2e7;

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

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Now(Clock clock) {
    timespec now{};
    clock_gettime(clock == Clock::Processor ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Times one side in samples of a fixed number of repetitions, which it finds before the first.
class Sampler {
public:
    Sampler(const Work& work, Clock clock) : m_work(work), m_clock(clock) {}

    /// Seconds for one repetition.
    double Sample() {
        if (m_repetitions == 0) Calibrate();
        return Time(m_repetitions) / static_cast<double>(m_repetitions);
    }

private:
    double Time(std::int64_t repetitions) const {
        const double start = Now(m_clock);
        for (std::int64_t i = 0; i < repetitions; ++i) m_work();
        return Now(m_clock) - start;
    }

    void Calibrate() {
        m_work();
        for (std::int64_t repetitions = 1;; repetitions *= 4) {
            const double seconds = Time(repetitions);
            if (seconds >= kSampleSeconds / 4) {
                m_repetitions = std::max<std::int64_t>(
                    1, static_cast<std::int64_t>(static_cast<double>(repetitions) * kSampleSeconds / seconds));
                return;
            }
        }
    }

    const Work& m_work;
    Clock m_clock;
    std::int64_t m_repetitions = 0;
};

/// Instructions of one repetition, on every thread, as callgrind counted them. `./dev bench` starts the program under
/// callgrind with collection off and names the file that each dump goes to in RIVOD_BENCH_COUNTS.
double Instructions(const Work& work) {
    static int dumps = 0;
    const char* const prefix = std::getenv("RIVOD_BENCH_COUNTS");
    if (!prefix) throw base::Error("RIVOD_BENCH_COUNTS names no file for callgrind's counts");
    const auto count = [&](std::int64_t repetitions) {
        CALLGRIND_TOGGLE_COLLECT;
        for (std::int64_t i = 0; i < repetitions; ++i) work();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
        const std::string file = base::Format("{0}.{1}.{2}", prefix, getpid(), ++dumps);
        std::ifstream dump(file);
        for (std::string line; std::getline(dump, line);) {
            if (line.starts_with("totals: ")) return std::stod(line.substr(8)) / static_cast<double>(repetitions);
        }
        throw base::Error("callgrind left no totals in {0}", file);
    };
    work();
    const double once = count(1);
    return count(std::clamp<std::int64_t>(static_cast<std::int64_t>(kCountedInstructions / once), 1, 10'000));
}

void ReportInstructions(const Comparison& comparison, double figure, double baseline) {
    const auto number = [](double instructions) { return base::Format("{0:N0}", instructions); };
    Row(base::Format("{0}, in instructions", comparison.figure),
        base::Format("{0} ({1:F2}x)", number(figure / comparison.each), figure / baseline),
        base::Format("{0}: {1}", comparison.baseline, number(baseline / comparison.each)), "", "");
}

void ReportRounds(const Comparison& comparison, const std::vector<double>& figure,
                  const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figure.size(); ++i) ratios.push_back(figure[i] / baseline[i]);
    const double ratio = Median(ratios);
    Row(comparison.figure,
        base::Format("{0}, {1:F2}x ({2:F2}–{3:F2})", Duration(Median(figure) / comparison.each), ratio,
                     std::ranges::min(ratios), std::ranges::max(ratios)),
        base::Format("{0}: {1}", comparison.baseline, Duration(Median(baseline) / comparison.each)),
        comparison.limit > 0 ? base::Format("at most {0}x", comparison.limit) : "",
        comparison.limit > 0 ? (ratio <= comparison.limit ? "met" : "missed") : "");
    // Tells `./dev bench` to run the program again under callgrind.
    if (comparison.instructions) std::puts("# instructions");
}

/// A process that has just started hands the top of its small heap back to the system after nearly every repetition
/// that allocates and frees, and pays page faults for it in the next; a client that has run for a while, or a side
/// that built much, does not. So that two sides differ by their work and not by their heap's history, each keeps what
/// it has taken, as a large heap would.
void KeepHeap() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

/// A side that waits in a process of its own for the parent to ask for a sample.
class SideProcess {
public:
    SideProcess(const Side& side, Clock clock) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) throw base::Error("no pipe for a side of a comparison");
        std::fflush(nullptr);
        m_process = fork();
        if (m_process < 0) throw base::Error("no process for a side of a comparison");
        if (m_process == 0) {
            close(down[1]);
            close(up[0]);
            KeepHeap();
            int status = 0;
            try {
                side([&](const Work& work) {
                    Sampler sampler(work, clock);
                    for (char request = 0; read(down[0], &request, 1) == 1 && request == 's';) {
                        const double seconds = sampler.Sample();
                        if (write(up[1], &seconds, sizeof seconds) != sizeof seconds) break;
                    }
                });
            } catch (const std::exception& error) {
                std::fprintf(stderr, "a side of a comparison failed: %s\n", error.what());
                status = 1;
            }
            std::fflush(nullptr);
            // Whatever the parent had made before the fork is the parent's to end.
            std::_Exit(status);
        }
        close(down[0]);
        close(up[1]);
        m_requests = down[1];
        m_samples = up[0];
    }

    SideProcess(const SideProcess&) = delete;
    SideProcess& operator=(const SideProcess&) = delete;

    ~SideProcess() {
        close(m_requests);
        close(m_samples);
        while (waitpid(m_process, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    double Sample() {
        double seconds = 0;
        const char request = 's';
        if (write(m_requests, &request, 1) != 1 || read(m_samples, &seconds, sizeof seconds) != sizeof seconds)
            throw base::Error("a side of a comparison ended before its rounds");
        return seconds;
    }

private:
    pid_t m_process = -1;
    int m_requests = -1;
    int m_samples = -1;
};

/// Figure, baseline, figure, baseline ...: each source gives one sample at a time.
template <class Source>
void RunRounds(const Comparison& comparison, Source& figure, Source& baseline) {
    std::vector<double> figureSeconds, baselineSeconds;
    for (int round = 0; round < comparison.rounds; ++round) {
        figureSeconds.push_back(figure.Sample());
        baselineSeconds.push_back(baseline.Sample());
    }
    ReportRounds(comparison, figureSeconds, baselineSeconds);
}

}  // namespace

void Compare(const Comparison& comparison, const Work& figure, const Work& baseline) {
    if (UnderCallgrind()) {
        if (comparison.instructions) {
            const double counted = Instructions(figure);
            ReportInstructions(comparison, counted, Instructions(baseline));
        }
        return;
    }
    Sampler figureSampler(figure, comparison.clock), baselineSampler(baseline, comparison.clock);
    RunRounds(comparison, figureSampler, baselineSampler);
}

void CompareApart(const Comparison& comparison, const Side& figure, const Side& baseline) {
    if (UnderCallgrind()) {
        if (!comparison.instructions) return;
        double counted[2] = {};
        figure([&](const Work& work) { counted[0] = Instructions(work); });
        baseline([&](const Work& work) { counted[1] = Instructions(work); });
        ReportInstructions(comparison, counted[0], counted[1]);
        return;
    }
    // A side that died must fail the program, not stop it on a write to its pipe.
    std::signal(SIGPIPE, SIG_IGN);
    SideProcess figureProcess(figure, comparison.clock), baselineProcess(baseline, comparison.clock);
    RunRounds(comparison, figureProcess, baselineProcess);
}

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
    // The program's own operator new counts them.
    const std::int64_t before = engine::ProcessMemory::AllocationsHere();
    work();
    return engine::ProcessMemory::AllocationsHere() - before;
}

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

double PeakMegabytes() {
    return StatusMegabytes("VmHWM:");
}

bool UnderCallgrind() {
    return RUNNING_ON_VALGRIND != 0;
}

void ReportLimit(std::string_view figure, double value, double limit, std::string_view unit) {
    if (UnderCallgrind()) return;
    Row(figure, Amount(value, unit), "", "at most " + Amount(limit, unit), value <= limit ? "met" : "missed");
}

void Report(std::string_view figure, double value, std::string_view unit) {
    if (UnderCallgrind()) return;
    Row(figure, Amount(value, unit), "", "", "");
}

}  // namespace rivod::bench
