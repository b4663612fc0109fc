// Counting allocations: the program's own allocation functions, which count the heap for the memory ceiling. They
// only count and never refuse: whatever the stack, every block is granted as the C library grants it. Each form keeps
// its standard contract. They may run before main and before any constructor, on any thread: they use nothing but
// constant-initialized atomics and thread-locals of this program.

#include <malloc.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "engine/core/process_memory.h"

namespace rivod::engine {
namespace {

std::atomic<std::int64_t> heap{0};
std::atomic<std::int64_t> peak{0};
std::atomic<std::int64_t> high{0};
thread_local std::int64_t allocations = 0;

void Raise(std::atomic<std::int64_t>& most, std::int64_t now) {
    std::int64_t was = most.load(std::memory_order_relaxed);
    while (now > was && !most.compare_exchange_weak(was, now, std::memory_order_relaxed)) continue;
}

}  // namespace

void ProcessMemory::Allocated(std::int64_t bytes) {
    const std::int64_t now = heap.fetch_add(bytes, kRelaxed) + bytes;
    if (now > peak.load(kRelaxed)) Raise(peak, now);
    if (now > high.load(kRelaxed)) Raise(high, now);
}

std::int64_t ProcessMemory::HeapCount() {
    return heap.load(kRelaxed);
}

std::int64_t ProcessMemory::HeapHighSinceGivenBack() {
    return high.load(kRelaxed);
}

void ProcessMemory::StartHeapHigh() {
    high.store(heap.load(kRelaxed), kRelaxed);
}

std::size_t ProcessMemory::PeakHeapBytes() {
    return static_cast<std::size_t>(std::max<std::int64_t>(peak.load(), 0));
}

void ProcessMemory::ResetPeak() {
    peak.store(heap.load());
}

std::int64_t ProcessMemory::AllocationsHere() {
    return allocations;
}

}  // namespace rivod::engine

namespace {

using rivod::engine::ProcessMemory;

constexpr std::size_t kPlain = alignof(std::max_align_t);

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RIVOD_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RIVOD_SANITIZER_HEAP 1
#endif
#endif

#if defined(RIVOD_SANITIZER_HEAP)

// The sanitizers keep their own allocator and take malloc's names, and their runtime calls malloc before its shadow
// memory is in place, where no program code may run; so the heap is counted by their hooks, which see every block,
// operator new's included, by its requested size. A block from before the hooks were put in place is let go of
// uncounted, so that the count never goes below what it saw.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);

void Counted(const volatile void*, std::size_t size) {
    ProcessMemory::Allocated(static_cast<std::int64_t>(size));
}
void Uncounted(const volatile void* block) {
    ProcessMemory::Allocated(-static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)));
}

[[gnu::constructor(101)]] void CountTheSanitizersHeap() {
    __sanitizer_install_malloc_and_free_hooks(&Counted, &Uncounted);
}

void* Take(std::size_t size) {
    return std::malloc(size);
}
void* TakeAligned(std::size_t alignment, std::size_t size) {
    void* block = nullptr;
    return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}
void Give(void* block) {
    std::free(block);
}

#else

// The C library's own allocator, which the program's functions below stand in front of.
#define RIVOD_UNDER(name) __libc_##name

extern "C" void* RIVOD_UNDER(malloc)(std::size_t);
extern "C" void* RIVOD_UNDER(calloc)(std::size_t, std::size_t);
extern "C" void* RIVOD_UNDER(realloc)(void*, std::size_t);
extern "C" void* RIVOD_UNDER(memalign)(std::size_t, std::size_t);
extern "C" void* RIVOD_UNDER(valloc)(std::size_t);
extern "C" void* RIVOD_UNDER(pvalloc)(std::size_t);
extern "C" void RIVOD_UNDER(free)(void*);

std::int64_t SizeOf(void* block) {
    return static_cast<std::int64_t>(malloc_usable_size(block));
}

void* Counted(void* block) {
    if (block) ProcessMemory::Allocated(SizeOf(block));
    return block;
}

void* Take(std::size_t size) {
    return Counted(RIVOD_UNDER(malloc)(size));
}
void* TakeAligned(std::size_t alignment, std::size_t size) {
    return Counted(RIVOD_UNDER(memalign)(alignment, size));
}
void Give(void* block) {
    if (!block) return;
    ProcessMemory::Allocated(-SizeOf(block));
    RIVOD_UNDER(free)(block);
}

/// An allocation whose size can't be, as the C library reports one that the system refuses.
void* Refused() {
    errno = ENOMEM;
    return nullptr;
}

#endif

void* Obtain(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    void* const block = alignment <= kPlain ? Take(size) : TakeAligned(alignment, size);
    if (block) ++rivod::engine::allocations;
    return block;
}

void* ObtainOrThrow(std::size_t size, std::size_t alignment) {
    void* const block = Obtain(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

#if !defined(RIVOD_SANITIZER_HEAP)

// malloc and its kin over the C library's own. glibc lets a program replace them, and then its own functions and every
// library of the process call these.
extern "C" {

void* malloc(std::size_t size) noexcept {
    return Take(size);
}

void free(void* block) noexcept {
    Give(block);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return Counted(RIVOD_UNDER(calloc)(count, size));
}

void* realloc(void* block, std::size_t size) noexcept {
    if (!block) return malloc(size);
    const std::int64_t before = SizeOf(block);
    // The C library frees the block at size 0 and gives null; on failure the block stays as it was.
    void* const moved = RIVOD_UNDER(realloc)(block, size);
    if (moved) {
        ProcessMemory::Allocated(SizeOf(moved) - before);
    } else if (size == 0) {
        ProcessMemory::Allocated(-before);
    }
    return moved;
}

void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) return Refused();
    return realloc(block, bytes);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return TakeAligned(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) return EINVAL;
    const int saved = errno;
    void* const made = memalign(alignment, size);
    errno = saved;
    if (!made) return ENOMEM;
    *block = made;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    return Counted(RIVOD_UNDER(valloc)(size));
}

void* pvalloc(std::size_t size) noexcept {
    return Counted(RIVOD_UNDER(pvalloc)(size));
}

}  // extern "C"

#endif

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
    Give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Give(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Give(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Give(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}
void operator delete[](void* block) noexcept {
    Give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Give(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Give(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Give(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}
