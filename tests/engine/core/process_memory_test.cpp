#include "engine/core/process_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace rivod::engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
/// The sanitizers' allocator counts through hooks, which cannot refuse a C allocation.
constexpr bool kRefusesC = false;
#else
constexpr bool kRefusesC = true;
#endif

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

/// A ceiling just above what the process holds, and then the client's own work past it.
class ProcessMemoryRefusalTest : public testing::Test {
protected:
    ProcessMemoryRefusalTest() {
        ProcessMemory::GiveBack();
        ProcessMemory::SetCeiling(ProcessMemory::Estimate() + (32 << 20));
        m_own = std::make_unique<std::vector<char>>(64 << 20, 'x');
    }
    ~ProcessMemoryRefusalTest() override { ProcessMemory::SetCeiling(0); }

    std::unique_ptr<std::vector<char>> m_own;
};

/// Runs `work` as a script's call would run it, and gives its result, which must not allocate.
template <class Work>
auto InACall(Work work) {
    const ProcessMemory::Refusing refusing;
    return work();
}

/// Keeps the compiler from leaving out a block that is made and let go of at once.
[[gnu::noinline]] char* Kept(char* block) {
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

bool Throws(void (*work)()) {
    return InACall([&] {
        try {
            work();
            return false;
        } catch (const std::bad_alloc&) {
            return true;
        }
    });
}

TEST_F(ProcessMemoryRefusalTest, InsideAScriptsCallAnAllocationOfAnySizeIsRefused) {
    EXPECT_TRUE(Throws([] { delete[] Kept(new char[16]); }));
    EXPECT_TRUE(Throws([] { static_cast<void>(std::string(100, 'x').append(100, 'y')); }));
    EXPECT_EQ(InACall([] { return new (std::nothrow) char[16]; }), nullptr);
    for (const Allocator& allocator : Allocators()) {
        if (std::string_view(allocator.name) == "a library's own allocator") continue;
        if (std::string_view(allocator.name) == "operator new") continue;
        SCOPED_TRACE(allocator.name);
        const auto [block, error] = InACall([&] {
            errno = 0;
            void* const made = allocator.make();
            return std::pair(made, errno);
        });
        if (kRefusesC) {
            EXPECT_EQ(block, nullptr);
            // posix_memalign gives its error instead.
            if (std::string_view(allocator.name) != "posix_memalign") {
                EXPECT_EQ(error, ENOMEM);
            }
        }
        allocator.letGo(block);
    }
    // zlib takes the refusal and says so.
    z_stream stream{};
    const int made = InACall([&] { return deflateInit(&stream, Z_BEST_COMPRESSION); });
    if (kRefusesC) {
        EXPECT_EQ(made, Z_MEM_ERROR);
    }
    if (made == Z_OK) deflateEnd(&stream);
}

TEST_F(ProcessMemoryRefusalTest, WhereARefusalWouldEndTheProcessTheAllocationIsGranted) {
    // A library that is not known to take a refusal, as the drivers are not.
    void* const library = InACall([] { return SDL_malloc(64); });
    EXPECT_NE(library, nullptr);
    SDL_free(library);
    // A noexcept function, where a throw would end the process.
    EXPECT_NE(InACall([]() noexcept { return std::make_unique<char[]>(64); }), nullptr);
    // A destructor that allocates while an exception unwinds.
    struct Allocates {
        ~Allocates() { held = new char[200]; }
        char*& held;
    };
    char* held = nullptr;
    EXPECT_TRUE(InACall([&] {
        try {
            const Allocates allocates{held};
            throw 1;
        } catch (int) {
            return true;
        }
    }));
    EXPECT_NE(held, nullptr);
    delete[] held;
    // Another thread, which runs no script's call, while this one runs one.
    std::atomic<bool> inCall = false;
    std::unique_ptr<char[]> elsewhere;
    std::thread other([&] {
        while (!inCall) std::this_thread::yield();
        elsewhere = std::make_unique<char[]>(64);
    });
    InACall([&] {
        inCall = true;
        other.join();
    });
    EXPECT_NE(elsewhere, nullptr);
    // Work that must never be refused.
    EXPECT_NE(InACall([] {
                  const ProcessMemory::Unrefused unrefused;
                  return std::make_unique<char[]>(64);
              }),
              nullptr);
}

TEST_F(ProcessMemoryRefusalTest, UnderTheCeilingNothingIsRefused) {
    m_own.reset();
    EXPECT_NE(InACall([] { return std::make_unique<char[]>(1 << 20); }), nullptr);
    void* const block = InACall([] { return std::malloc(1 << 20); });
    EXPECT_NE(block, nullptr);
    std::free(block);
}

}  // namespace
}  // namespace rivod::engine
