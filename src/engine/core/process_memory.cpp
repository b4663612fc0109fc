#include "engine/core/process_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace rivod::engine {
namespace {

/// How often the sampler reads the process. Between readings, what grows beside the heap goes unseen; the script
/// machines' own limits and the charges of pictures and sounds bound it meanwhile.
constexpr auto kSamplePeriod = std::chrono::milliseconds(5);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReadsResident = false;
#else
constexpr bool kReadsResident = true;
#endif

/// The resident size by /proc/self/statm, without allocating; -1 when it can't be read.
std::int64_t ResidentBytes() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    char text[128];
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    if (length <= 0) return -1;
    text[length] = '\0';
    // The second field is the resident pages.
    const char* field = text;
    while (*field && *field != ' ') ++field;
    char* end = nullptr;
    const long long pages = std::strtoll(field, &end, 10);
    if (end == field) return -1;
    static const long pageSize = sysconf(_SC_PAGESIZE);
    return pages * pageSize;
}

std::once_flag sampler;
thread_local std::int64_t allocations = 0;

}  // namespace

void CountAllocation();

void ProcessMemory::SetCeiling(std::size_t bytes) {
    const auto most = static_cast<std::size_t>(INT64_MAX / 2);
    s_ceiling.store(static_cast<std::int64_t>(bytes == 0 ? most : std::min(bytes, most)), kRelaxed);
    if (bytes == 0 || !kReadsResident) return;
    std::call_once(sampler, [] {
        GiveBack();
        std::thread([] {
            while (true) {
                std::this_thread::sleep_for(kSamplePeriod);
                if (const std::int64_t resident = ResidentBytes(); resident >= 0) {
                    s_beside.store(resident - s_heap.load(kRelaxed), kRelaxed);
                }
            }
        }).detach();
    });
}

std::int64_t ProcessMemory::AllocationsHere() {
    return allocations;
}

void CountAllocation() {
    ++allocations;
}

std::size_t ProcessMemory::Ceiling() {
    const std::int64_t ceiling = s_ceiling.load(kRelaxed);
    return ceiling == INT64_MAX / 2 ? 0 : static_cast<std::size_t>(ceiling);
}

std::size_t ProcessMemory::Estimate() {
    return static_cast<std::size_t>(std::max<std::int64_t>(s_heap.load(kRelaxed) + s_beside.load(kRelaxed), 0));
}

void ProcessMemory::GiveBack() {
    malloc_trim(0);
    FitsNow(0);
}

bool ProcessMemory::FitsNow(std::size_t more) {
    if (kReadsResident) {
        if (const std::int64_t resident = ResidentBytes(); resident >= 0) {
            s_beside.store(resident - s_heap.load(kRelaxed), kRelaxed);
        }
    }
    return Fits(more);
}

bool ProcessMemory::RefusesNow(std::size_t bytes) {
    // A destructor that runs while an exception unwinds ends the process if it throws.
    return std::uncaught_exceptions() == 0 && !FitsNow(bytes);
}

}  // namespace rivod::engine

// The program's own allocation functions, which count the heap and refuse past the ceiling. Each form keeps its
// standard contract: the throwing forms throw a std::bad_alloc, the nothrow forms give null.
namespace {

using rivod::engine::ProcessMemory;

void* Obtain(std::size_t size, std::size_t alignment) {
    if (ProcessMemory::Refuses(size)) return nullptr;
    if (size == 0) size = 1;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size);
    } else if (posix_memalign(&block, alignment, size) != 0) {
        block = nullptr;
    }
    if (block) {
        ProcessMemory::Allocated(static_cast<std::int64_t>(malloc_usable_size(block)));
        rivod::engine::CountAllocation();
    }
    return block;
}

void* ObtainOrThrow(std::size_t size, std::size_t alignment) {
    void* const block = Obtain(size, alignment);
    if (!block) throw ProcessMemory::NotEnoughMemory();
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    ProcessMemory::Allocated(-static_cast<std::int64_t>(malloc_usable_size(block)));
    std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
    return ObtainOrThrow(size, kPlain);
}
void* operator new[](std::size_t size) {
    return ObtainOrThrow(size, kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Obtain(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Obtain(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return ObtainOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ObtainOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Obtain(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Obtain(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
