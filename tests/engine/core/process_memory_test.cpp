#include "engine/core/process_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rivod::engine {
namespace {

constexpr std::size_t kBlock = 4 << 20;

/// Calls one allocator of the C library for kBlock bytes and gives back a function that lets go of the block.
struct Allocator {
    const char* name;
    std::function<void*()> make;
    std::function<void(void*)> letGo = [](void* block) { std::free(block); };
};

std::vector<Allocator> Allocators() {
    const auto text = std::make_shared<std::string>(kBlock, 'x');
    return {
        {"malloc", [] { return std::malloc(kBlock); }},
        {"calloc", [] { return std::calloc(kBlock / 8, 8); }},
        {"realloc of null", [] { return std::realloc(nullptr, kBlock); }},
        {"realloc that grows", [] { return std::realloc(std::malloc(16), kBlock); }},
        {"realloc that shrinks", [] { return std::realloc(std::malloc(2 * kBlock), kBlock); }},
        {"memalign", [] { return memalign(4096, kBlock); }},
        {"aligned_alloc", [] { return aligned_alloc(64, kBlock); }},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             return posix_memalign(&block, 256, kBlock) == 0 ? block : nullptr;
         }},
        {"valloc", [] { return valloc(kBlock); }},
        {"pvalloc", [] { return pvalloc(kBlock); }},
        {"strndup in the C library", [text] { return strndup(text->c_str(), kBlock); }},
        {"a library's own allocator", [] { return SDL_malloc(kBlock); }, [](void* block) { SDL_free(block); }},
        {"operator new", [] { return static_cast<void*>(new char[kBlock]); },
         [](void* block) { delete[] static_cast<char*>(block); }},
    };
}

std::int64_t Heap() {
    return static_cast<std::int64_t>(ProcessMemory::HeapBytes());
}

TEST(ProcessMemoryCountTest, EveryAllocatorIsCountedWhileItsBlockIsHeldOnEveryThread) {
    for (const bool elsewhere : {false, true}) {
        for (const Allocator& allocator : Allocators()) {
            SCOPED_TRACE(std::string(allocator.name) + (elsewhere ? " on another thread" : ""));
            const std::int64_t before = Heap();
            void* block = nullptr;
            elsewhere ? std::thread([&] { block = allocator.make(); }).join() : void(block = allocator.make());
            ASSERT_NE(block, nullptr);
            const std::int64_t held = Heap() - before;
            EXPECT_GE(held, static_cast<std::int64_t>(kBlock));
            EXPECT_LE(held, static_cast<std::int64_t>(kBlock) + 64 * 1024);
            elsewhere ? std::thread([&] { allocator.letGo(block); }).join() : allocator.letGo(block);
            EXPECT_LE(std::abs(Heap() - before), 64 * 1024);
        }
    }
}

TEST(ProcessMemoryCountTest, ReallocToZeroAndFreeOfNullKeepTheCount) {
    const std::int64_t before = Heap();
    std::free(nullptr);
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    // Either a freed block and null, or a small block that free lets go of.
    block = std::realloc(block, 0);
    std::free(block);
    EXPECT_LE(std::abs(Heap() - before), 64 * 1024);
}

TEST(ProcessMemoryCountTest, ThreadsThatAllocateAndFreeTogetherLeaveTheCountWhereItWas) {
    const std::int64_t before = Heap();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 20000; ++i) {
                void* block = std::malloc(static_cast<std::size_t>(i % 700) + 1);
                block = std::realloc(block, static_cast<std::size_t>(i % 3000) + 1);
                std::free(block);
                delete new std::string(static_cast<std::size_t>(i % 200), 'x');
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_LE(std::abs(Heap() - before), 64 * 1024);
}

TEST(ProcessMemoryCountTest, EachBlockCountsWhatItTakesAndGivesTheSameBackInAnyOrder) {
    // This thread's own count moves by its allocations alone, whatever other threads do.
    std::vector<std::pair<void*, std::size_t>> blocks;
    blocks.reserve(16);
    const std::int64_t before = ProcessMemory::HeapHere();
    for (const std::size_t size : {std::size_t{1}, std::size_t{24}, std::size_t{25}, std::size_t{1000},
                                   std::size_t{5000}, std::size_t{100'000}, std::size_t{64} << 20}) {
        for (const bool aligned : {false, true}) {
            const std::int64_t was = ProcessMemory::HeapHere();
            void* const block = aligned ? memalign(4096, size) : std::malloc(size);
            ASSERT_NE(block, nullptr);
            const std::int64_t counted = ProcessMemory::HeapHere() - was;
            EXPECT_GE(counted, static_cast<std::int64_t>(size)) << size << (aligned ? " aligned" : "");
            EXPECT_LE(counted, static_cast<std::int64_t>(size) + 2 * 4096) << size << (aligned ? " aligned" : "");
            blocks.emplace_back(block, size);
        }
    }
    // Letting go of a block changes what the allocator keeps of its neighbours; the first, middle and last first.
    for (const std::size_t first : {std::size_t{0}, blocks.size() / 2, blocks.size() - 1}) {
        std::free(std::exchange(blocks[first].first, nullptr));
    }
    for (auto& [block, size] : blocks) std::free(block);
    EXPECT_EQ(ProcessMemory::HeapHere() - before, 0);
}

/// Threads that each hold some of the heap, fewer bytes than they gather before they add to the shared count, until
/// they are let go.
class Holders {
public:
    explicit Holders(std::function<void()> hold, int count = 8) {
        for (int t = 0; t < count; ++t) {
            m_threads.emplace_back([this, hold] {
                hold();
                std::unique_lock lock(m_mutex);
                ++m_holding;
                m_changed.notify_all();
                m_changed.wait(lock, [&] { return m_done; });
            });
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_holding == static_cast<int>(m_threads.size()); });
    }
    ~Holders() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

private:
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_holding = 0;
    bool m_done = false;
};

/// What threads make or let go of, written to, so that the process's resident size holds it.
constexpr std::size_t kHeld = 200 << 10;

/// Blocks that threads make and let go of, with what the count holds of them (a block's size and the allocator's
/// header, which a block that it maps on its own rounds up to a page).
struct Blocks {
    void Make(std::size_t bytes = kHeld) {
        const std::int64_t was = ProcessMemory::HeapHere();
        void* const block = std::malloc(bytes);
        const std::int64_t size = ProcessMemory::HeapHere() - was;
        std::memset(block, 1, bytes);
        const std::lock_guard lock(mutex);
        held.emplace_back(block, size);
        counted += size;
    }
    /// Lets go of the last block made, or gives it for the caller to let go of.
    void* LetGoOfOne(bool here = true) {
        std::pair<void*, std::int64_t> block;
        {
            const std::lock_guard lock(mutex);
            block = held.back();
            held.pop_back();
            counted -= block.second;
        }
        if (!here) return block.first;
        std::free(block.first);
        return nullptr;
    }

    std::mutex mutex;
    std::vector<std::pair<void*, std::int64_t>> held;
    std::int64_t counted = 0;
};

/// Under the sanitizers the estimate is what their hooks have seen, which may be less than a ceiling short of it.
const std::vector<char> floor(16 << 20);

/// Whether the process fits under a ceiling `bytes` past its estimate (negative: short of it).
bool FitsPastTheEstimate(std::int64_t bytes) {
    // The first ceiling gives the heap's free pages back, which the reading must follow.
    ProcessMemory::SetCeiling(std::size_t{1} << 50);
    ProcessMemory::FitsNow(0);
    ProcessMemory::SetCeiling(static_cast<std::size_t>(static_cast<std::int64_t>(ProcessMemory::Estimate()) + bytes));
    const bool fits = ProcessMemory::Fits(0);
    ProcessMemory::SetCeiling(0);
    return fits;
}

TEST(ProcessMemoryCountTest, NearTheCeilingTheChecksAnswerByWhatEveryThreadHolds) {
    // Past the shared count by what eight threads hold unflushed, and then short of it by as much.
    Blocks blocks;
    blocks.held.reserve(16);
    for (const bool making : {true, false}) {
        SCOPED_TRACE(making ? "held" : "let go of");
        const Holders holders([&] { making ? blocks.Make() : void(blocks.LetGoOfOne()); });
        EXPECT_FALSE(FitsPastTheEstimate(-(256 << 10)));
        EXPECT_TRUE(FitsPastTheEstimate(256 << 10));
        if (making) {
            for (int i = 0; i < 8; ++i) blocks.Make();
        }
    }
    while (!blocks.held.empty()) blocks.LetGoOfOne();
}

/// Lets go of a block as its thread ends, after the thread-locals of C++, by the destructor of a key made after the
/// count's own.
struct LateKey {
    LateKey() {
        pthread_key_create(&key, [](void* block) { std::free(block); });
    }
    ~LateKey() { pthread_key_delete(key); }
    pthread_key_t key{};
};

TEST(ProcessMemoryCountTest, ThreadsThatEndLeaveWhatTheyCountedInTheSharedCount) {
    const LateKey late;
    Blocks blocks, last;
    blocks.held.reserve(64);
    // What each thread lets go of last, after its count has been added.
    last.held.reserve(64);
    for (int t = 0; t < 32; ++t) last.Make(kHeld / 2);
    const std::int64_t before = Heap() - last.counted;
    // 32 threads that end together, each with a count of its own that it has not yet added.
    {
        const Holders holders(
            [&] {
                blocks.Make();
                // Made here, let go of as the thread ends.
                struct Local {
                    ~Local() { std::free(block); }
                    void* block = std::malloc(1000);
                };
                static thread_local Local local;
                pthread_setspecific(late.key, last.LetGoOfOne(false));
            },
            32);
    }
    EXPECT_LE(std::abs(Heap() - before - blocks.counted), 64 * 1024);
    // Had the ended threads' counts stayed out of the shared count, it would lie 6 MB short: certainly under these.
    EXPECT_FALSE(FitsPastTheEstimate(-(2 << 20)));
    EXPECT_TRUE(FitsPastTheEstimate(2 << 20));
    // And as many that let go of them and end.
    {
        const Holders holders([&] { blocks.LetGoOfOne(); }, 32);
    }
    EXPECT_LE(std::abs(Heap() - before), 64 * 1024);
    EXPECT_FALSE(FitsPastTheEstimate(-(2 << 20)));
    EXPECT_TRUE(FitsPastTheEstimate(2 << 20));
}

/// A ceiling just above what the process holds, and then the client's own work past it.
class ProcessMemoryCeilingTest : public testing::Test {
protected:
    ProcessMemoryCeilingTest() {
        ProcessMemory::GiveBack();
        ProcessMemory::SetCeiling(ProcessMemory::Estimate() + (32 << 20));
        m_own = std::make_unique<std::vector<char>>(64 << 20, 'x');
    }
    ~ProcessMemoryCeilingTest() override { ProcessMemory::SetCeiling(0); }

    std::unique_ptr<std::vector<char>> m_own;
};

/// Runs `work` as a script's call would run it, and gives its result.
template <class Work>
auto InACall(Work work) {
    const ProcessMemory::ScriptCall call;
    return work();
}

/// Keeps the compiler from leaving out a block that is made and let go of at once.
[[gnu::noinline]] char* Kept(char* block) {
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

TEST_F(ProcessMemoryCeilingTest, PastTheCeilingEveryAllocationOfTheHostIsGrantedInsideAScriptsCallToo) {
    ASSERT_FALSE(ProcessMemory::Fits(0));
    InACall([] {
        delete[] Kept(new char[16]);
        static_cast<void>(std::string(100, 'x').append(100, 'y'));
        char* const nothrow = new (std::nothrow) char[16];
        EXPECT_NE(nothrow, nullptr);
        delete[] nothrow;
        for (const Allocator& allocator : Allocators()) {
            SCOPED_TRACE(allocator.name);
            void* const block = allocator.make();
            EXPECT_NE(block, nullptr);
            allocator.letGo(block);
        }
        z_stream stream{};
        EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
        deflateEnd(&stream);
        return 0;
    });
}

TEST_F(ProcessMemoryCeilingTest, AnAdmissionPastTheCeilingIsRefusedInAScriptsCallAlone) {
    EXPECT_THROW(InACall([] { return ProcessMemory::Admit(1); }), ProcessMemory::NotEnoughMemory);
    // Every size a caller can ask for, the largest that wraps around included.
    for (const std::size_t bytes : {std::size_t{1} << 40, SIZE_MAX / 2, SIZE_MAX}) {
        EXPECT_THROW(InACall([&] { return ProcessMemory::Admit(bytes); }), ProcessMemory::NotEnoughMemory);
    }
    // The client's own work, on this thread or another, is admitted and reserves what it declared.
    const std::size_t before = ProcessMemory::Estimate();
    ProcessMemory::Reservation own = ProcessMemory::Admit(8 << 20);
    EXPECT_EQ(own.Bytes(), 8 << 20);
    EXPECT_GE(ProcessMemory::Estimate(), before + (8 << 20) - (1 << 20));
    std::thread([] { EXPECT_EQ(ProcessMemory::Admit(1 << 20).Bytes(), 1 << 20); }).join();
    // A finalizer's call raises no error.
    EXPECT_NO_THROW({
        const ProcessMemory::ScriptCall finalizer(false);
        static_cast<void>(ProcessMemory::Admit(1 << 20));
    });
}

TEST_F(ProcessMemoryCeilingTest, WhatIsAdmittedCountsUntilItIsReleasedSoThatTwoAdmissionsNeverShareTheRoom) {
    m_own.reset();
    ProcessMemory::GiveBack();
    ASSERT_TRUE(ProcessMemory::Fits(20 << 20));
    // Work for a worker or a later frame, admitted in the call and made after it.
    ProcessMemory::Reservation first = InACall([] { return ProcessMemory::Admit(20 << 20); });
    EXPECT_THROW(InACall([] { return ProcessMemory::Admit(20 << 20); }), ProcessMemory::NotEnoughMemory);
    ProcessMemory::Reservation moved = std::move(first);
    EXPECT_EQ(first.Bytes(), 0);
    EXPECT_THROW(InACall([] { return ProcessMemory::Admit(20 << 20); }), ProcessMemory::NotEnoughMemory);
    // What the work has made is the heap's to count from then on.
    moved.Made(16 << 20);
    EXPECT_EQ(moved.Bytes(), 4 << 20);
    EXPECT_EQ(InACall([] { return ProcessMemory::Admit(16 << 20); }).Bytes(), 16 << 20);
    moved.Made(64 << 20);
    EXPECT_EQ(moved.Bytes(), 0);
    moved.Release();
    EXPECT_EQ(InACall([] { return ProcessMemory::Admit(20 << 20); }).Bytes(), 20 << 20);
}

TEST_F(ProcessMemoryCeilingTest, AScriptsCallBeginsWithinTwiceTheRoomToLetGo) {
    EXPECT_FALSE(ProcessMemory::Begins());
    m_own.reset();
    ProcessMemory::GiveBack();
    EXPECT_TRUE(ProcessMemory::Begins());
    EXPECT_TRUE(ProcessMemory::FitsWithRoom(1 << 20));
}

}  // namespace
}  // namespace rivod::engine
