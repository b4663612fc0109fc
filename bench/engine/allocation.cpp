// What the program's count of the heap costs an allocation: malloc and free pairs beside the C library's own
// allocator, which they stand in front of, on one thread and on four threads at once.
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/figures.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void __libc_free(void*);

namespace rivod {
namespace {

constexpr std::size_t kBytes = 64;
/// Pairs in one repetition of the work, on each thread: enough that waking the four threads weighs little.
constexpr int kPairs = 10'000;
constexpr int kThreads = 4;

/// Keeps the compiler from leaving out a block that is made and let go of at once.
inline void Keep(void* block) {
    asm volatile("" : : "r"(block) : "memory");
}

[[gnu::noinline]] void CountedPairs() {
    for (int i = 0; i < kPairs; ++i) {
        void* const block = std::malloc(kBytes);
        Keep(block);
        std::free(block);
    }
}

[[gnu::noinline]] void UncountedPairs() {
    for (int i = 0; i < kPairs; ++i) {
        void* const block = __libc_malloc(kBytes);
        Keep(block);
        __libc_free(block);
    }
}

/// Four threads that each run the same work whenever they are asked to, all at once; asking returns when all four have
/// finished. The threads live as long as the crew, so that starting them weighs on no round.
class Crew {
public:
    Crew() {
        for (int t = 0; t < kThreads; ++t) m_threads.emplace_back([this] { Serve(); });
    }
    ~Crew() {
        m_work = nullptr;
        m_round.fetch_add(1);
        m_round.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    void Run(void (*work)()) {
        m_work = work;
        m_left.store(kThreads);
        m_round.fetch_add(1);
        m_round.notify_all();
        for (int left = m_left.load(); left != 0; left = m_left.load()) m_left.wait(left);
    }

private:
    void Serve() {
        for (unsigned seen = 0;;) {
            m_round.wait(seen);
            seen = m_round.load();
            void (*const work)() = m_work;
            if (!work) return;
            work();
            if (m_left.fetch_sub(1) == 1) m_left.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::atomic<unsigned> m_round{0};
    std::atomic<int> m_left{0};
    void (*m_work)() = nullptr;
};

}  // namespace
}  // namespace rivod

int main() {
    using namespace rivod;
    bench::Compare({.figure = "malloc and free pair of 64 bytes, one thread",
                    .baseline = "the C library's allocator without the count",
                    .limit = 1.3,
                    .instructions = true,
                    .each = kPairs},
                   CountedPairs, UncountedPairs);
    // Callgrind runs threads in turns, so there they would not run at once.
    if (bench::UnderCallgrind()) return 0;
    Crew crew;
    bench::Compare(
        {.figure = "malloc and free pair of 64 bytes, on each of four threads at once",
         .baseline = "the C library's allocator without the count",
         .limit = 1.3,
         .clock = bench::Clock::Wall,
         .each = kPairs},
        [&] { crew.Run(CountedPairs); }, [&] { crew.Run(UncountedPairs); });
}
