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
