// Counting allocations: the program's own allocation functions, which count the heap for the memory ceiling. They
// only count and never refuse: whatever the stack, every block is granted as the C library grants it. Each form keeps
// its standard contract. They may run before main and before any constructor, on any thread, and through a thread's
// end: they use nothing but constant-initialized atomics and trivially destructible thread-locals of this program.
//
// Each thread counts into a tally of its own and adds to the shared count only once its tally has moved by a batch,
// so that an allocation writes no cache line that another thread writes. The ceiling's checks read the shared count,
// and only where what the tallies may hold unflushed could change their answer do they sum the tallies.

#include <malloc.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/process_memory.h"

namespace rivod::engine {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

/// How far a thread's own count may move, either way, before it adds that to the shared count. Within it a malloc and
/// free touch nothing that another thread writes; past the ceiling's check it is what each thread may hold unflushed.
constexpr std::int64_t kBatch = 256 << 10;

/// A shared figure, on a cache line of its own, so that threads that write one don't slow the readers of another.
struct alignas(64) Figure {
    std::atomic<std::int64_t> value{0};
};

/// What the threads have added to it: the heap give or take what they hold unflushed.
constinit Figure heap;
constinit Figure peak;
constinit Figure high;
/// What a thread without a tally of its own counted (see Direct); also in `heap`.
constinit Figure direct;
/// The most that the tallies may hold unflushed between them: kBatch for each that a thread holds.
constinit Figure unsure;

/// A thread's own count. Only the thread that holds it writes it; any thread reads it for an exact count. It outlives
/// its thread: the next thread that takes it carries its total on, so that what a tally counted never moves, and the
/// sum of all tallies and `direct` is the heap at any moment.
struct alignas(64) Tally {
    std::atomic<std::int64_t> total{0};
    /// How much of `total` is in `heap`: the holder's alone, handed on with the tally.
    std::int64_t flushed = 0;
    std::atomic<bool> held{false};
};

/// Far more than the client's threads; a thread beyond them counts directly.
constexpr int kTallies = 256;
constinit Tally tallies[kTallies];
/// How many tallies a thread has ever held, and so how many an exact count reads.
constinit std::atomic<int> talliesUsed{0};

/// Where this thread counts. Trivially destructible, so that it holds from the thread's first allocation to its last,
/// through the destruction of its thread-locals.
enum class Stage : std::uint8_t {
    kNew,
    /// Taking a tally, during which what the C library allocates for it counts directly.
    kTaking,
    kTallied,
    /// Without a tally for good: none was free, or the thread is ending.
    kDirect,
};
struct Here {
    Tally* tally = nullptr;
    Stage stage = Stage::kNew;
};
constinit thread_local Here here;
constinit thread_local std::int64_t allocations = 0;

void Raise(std::atomic<std::int64_t>& most, std::int64_t now) {
    std::int64_t was = most.load(kRelaxed);
    while (now > was && !most.compare_exchange_weak(was, now, kRelaxed)) continue;
}

/// Adds to the shared count; the peak and the high follow it.
void AddToHeap(std::int64_t bytes) {
    const std::int64_t now = heap.value.fetch_add(bytes, kRelaxed) + bytes;
    if (now > peak.value.load(kRelaxed)) Raise(peak.value, now);
    if (now > high.value.load(kRelaxed)) Raise(high.value, now);
}

void Flush(Tally& tally, std::int64_t total) {
    const std::int64_t unflushed = total - std::exchange(tally.flushed, total);
    if (unflushed != 0) AddToHeap(unflushed);
}

void Direct(std::int64_t bytes) {
    direct.value.fetch_add(bytes, kRelaxed);
    AddToHeap(bytes);
}

/// The key whose destructor hands a thread's tally back as the thread ends.
pthread_key_t ending;
enum class Key : int { kNone, kMaking, kMade, kFailed };
constinit std::atomic<Key> key{Key::kNone};

/// At the thread's end, once its thread-locals of C++ are destroyed: puts what its tally holds into the shared count,
/// and counts whatever the rest of its end allocates or lets go of directly.
void HandBack(void* held) {
    auto& tally = *static_cast<Tally*>(held);
    here = {nullptr, Stage::kDirect};
    Flush(tally, tally.total.load(kRelaxed));
    unsure.value.fetch_sub(kBatch, std::memory_order_release);
    tally.held.store(false, std::memory_order_release);
}

Tally* TakeTally() {
    Key made = key.load(std::memory_order_acquire);
    if (made == Key::kNone && key.compare_exchange_strong(made, Key::kMaking, std::memory_order_acquire)) {
        made = pthread_key_create(&ending, &HandBack) == 0 ? Key::kMade : Key::kFailed;
        key.store(made, std::memory_order_release);
    }
    if (made != Key::kMade) return nullptr;
    for (int i = 0; i < kTallies; ++i) {
        Tally& tally = tallies[i];
        bool held = false;
        if (tally.held.load(kRelaxed) ||
            !tally.held.compare_exchange_strong(held, true, std::memory_order_acquire, kRelaxed)) {
            continue;
        }
        for (int used = talliesUsed.load(kRelaxed); used <= i;) {
            if (talliesUsed.compare_exchange_weak(used, i + 1, kRelaxed)) break;
        }
        unsure.value.fetch_add(kBatch, kRelaxed);
        if (pthread_setspecific(ending, &tally) == 0) return &tally;
        unsure.value.fetch_sub(kBatch, kRelaxed);
        tally.held.store(false, std::memory_order_release);
        return nullptr;
    }
    return nullptr;
}

void CountAndFlush(Tally& tally, std::int64_t bytes) {
    const std::int64_t total = tally.total.load(kRelaxed) + bytes;
    tally.total.store(total, kRelaxed);
    Flush(tally, total);
}

/// The first allocation of a thread, and any of a thread without a tally.
[[gnu::noinline]] void Untallied(std::int64_t bytes) {
    if (here.stage == Stage::kNew) {
        here.stage = Stage::kTaking;
        Tally* const tally = TakeTally();
        // Another thread was making the key: this one tries again.
        const bool again = !tally && key.load(kRelaxed) == Key::kMaking;
        here = {tally, tally ? Stage::kTallied : again ? Stage::kNew : Stage::kDirect};
    }
    if (Tally* const tally = here.tally) return CountAndFlush(*tally, bytes);
    Direct(bytes);
}

/// What nearly every allocation and release does: counts `bytes` in this thread's tally, where nothing more is to be
/// done; false, having changed nothing, where CountSlowly must count them.
[[gnu::always_inline]] inline bool CountQuickly(std::int64_t bytes) {
    Tally* const tally = here.tally;
    if (!tally) [[unlikely]]
        return false;
    const std::int64_t total = tally->total.load(kRelaxed) + bytes;
    const std::int64_t unflushed = total - tally->flushed;
    if (unflushed >= kBatch || unflushed <= -kBatch) [[unlikely]]
        return false;
    tally->total.store(total, kRelaxed);
    return true;
}

/// A thread's first allocation, one that fills a batch, and those of a thread without a tally.
[[gnu::noinline]] void CountSlowly(std::int64_t bytes) {
    Tally* const tally = here.tally;
    tally ? CountAndFlush(*tally, bytes) : Untallied(bytes);
}

[[gnu::always_inline]] inline void Count(std::int64_t bytes) {
    if (!CountQuickly(bytes)) CountSlowly(bytes);
}

/// The heap by every tally: exact but for what other threads allocate as it reads.
std::int64_t Exact() {
    std::int64_t sum = direct.value.load(kRelaxed);
    const int used = talliesUsed.load(kRelaxed);
    for (int i = 0; i < used; ++i) sum += tallies[i].total.load(kRelaxed);
    return sum;
}

}  // namespace

void ProcessMemory::Allocated(std::int64_t bytes) {
    Count(bytes);
}

std::int64_t ProcessMemory::HeapCount() {
    return heap.value.load(kRelaxed);
}

std::int64_t ProcessMemory::HeapExact() {
    return Exact();
}

bool ProcessMemory::HeapAtMost(std::int64_t bytes) {
    // A thread that ends adds what its tally holds before it takes its share of the margin away.
    const std::int64_t margin = unsure.value.load(std::memory_order_acquire);
    const std::int64_t count = heap.value.load(kRelaxed);
    if (count + margin <= bytes) return true;
    if (count - margin > bytes) return false;
    return Exact() <= bytes;
}

std::int64_t ProcessMemory::HeapHighSinceGivenBack() {
    return high.value.load(kRelaxed);
}

void ProcessMemory::StartHeapHigh() {
    high.value.store(heap.value.load(kRelaxed), kRelaxed);
}

std::size_t ProcessMemory::PeakHeapBytes() {
    // The peak is raised as threads flush; the heap now may lie above the last of them.
    return static_cast<std::size_t>(std::max<std::int64_t>({peak.value.load(kRelaxed), Exact(), 0}));
}

void ProcessMemory::ResetPeak() {
    peak.value.store(Exact(), kRelaxed);
}

std::int64_t ProcessMemory::HeapHere() {
    // A thread that takes its tally later would count from that tally's total on.
    if (here.stage == Stage::kNew) Untallied(0);
    const Tally* const tally = here.tally;
    return tally ? tally->total.load(kRelaxed) : 0;
}

std::int64_t ProcessMemory::AllocationsHere() {
    return allocations;
}

}  // namespace rivod::engine

namespace {

using rivod::engine::ProcessMemory;

constexpr std::size_t kPlain = alignof(std::max_align_t);

#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
#define RIVOD_SANITIZER_HEAP 1
#endif

#if defined(RIVOD_SANITIZER_HEAP)

// The sanitizers keep their own allocator and take malloc's names, and their runtime calls malloc before its shadow
// memory is in place, where no program code may run; so the heap is counted by their hooks, which see every block,
// operator new's included, by its requested size. A block from before the hooks were put in place is let go of
// uncounted, so that the count never goes below what it saw.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);

/// Whether the allocator's hook has counted a block on this thread since the flag was last cleared.
constinit thread_local bool hooked = false;

void Counted(const volatile void*, std::size_t size) {
    hooked = true;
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

extern "C" void* RIVOD_UNDER(malloc)(std::size_t) noexcept;
extern "C" void* RIVOD_UNDER(calloc)(std::size_t, std::size_t) noexcept;
extern "C" void* RIVOD_UNDER(realloc)(void*, std::size_t) noexcept;
extern "C" void* RIVOD_UNDER(memalign)(std::size_t, std::size_t) noexcept;
extern "C" void* RIVOD_UNDER(valloc)(std::size_t) noexcept;
extern "C" void* RIVOD_UNDER(pvalloc)(std::size_t) noexcept;
extern "C" void RIVOD_UNDER(free)(void*) noexcept;

/// The bytes that a block of the C library's allocator takes of the heap, its header's included: the size of its chunk,
/// which the word before the block holds, with flags in its three low bits. A read that stays in the block's own
/// cache line, where malloc_usable_size is a call that reads the next chunk too.
[[gnu::always_inline]] inline std::int64_t SizeOf(void* block) {
    std::size_t word = 0;
    std::memcpy(&word, static_cast<const char*>(block) - sizeof word, sizeof word);
    return static_cast<std::int64_t>(word & ~std::size_t{7});
}

// The slow roads are calls of their own, so that the quick ones keep no register across a call and hand the block on
// by a jump.
[[gnu::noinline]] void* CountedSlowly(void* block) {
    rivod::engine::CountSlowly(SizeOf(block));
    return block;
}
[[gnu::noinline]] void GiveSlowly(void* block, std::int64_t bytes) {
    rivod::engine::CountSlowly(bytes);
    RIVOD_UNDER(free)(block);
}

[[gnu::always_inline]] inline void* Counted(void* block) {
    if (block && !rivod::engine::CountQuickly(SizeOf(block))) [[unlikely]]
        return CountedSlowly(block);
    return block;
}

[[gnu::always_inline]] inline void* Take(std::size_t size) {
    return Counted(RIVOD_UNDER(malloc)(size));
}
void* TakeAligned(std::size_t alignment, std::size_t size) {
    return Counted(RIVOD_UNDER(memalign)(alignment, size));
}
[[gnu::always_inline]] inline void Give(void* block) {
    if (!block) return;
    const std::int64_t bytes = -SizeOf(block);
    if (!rivod::engine::CountQuickly(bytes)) [[unlikely]]
        return GiveSlowly(block, bytes);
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

#if defined(RIVOD_THREAD_SANITIZER)

// ThreadSanitizer's runtime runs the allocation hook for malloc, calloc, realloc and its operator new, but not for
// memalign, aligned_alloc, posix_memalign, valloc and pvalloc, while free runs the release hook for every block: each
// aligned block would be taken off the count without ever having been added to it. The program's own aligned forms
// stand in front of the runtime's and count a block that the hook did not, whichever runtime it is.
extern "C" void* __interceptor_memalign(std::size_t, std::size_t);
extern "C" void* __interceptor_aligned_alloc(std::size_t, std::size_t);
extern "C" int __interceptor_posix_memalign(void**, std::size_t, std::size_t);
extern "C" void* __interceptor_valloc(std::size_t);
extern "C" void* __interceptor_pvalloc(std::size_t);

namespace {

template <class Make>
void* CountUnhooked(Make make) {
    hooked = false;
    void* const block = make();
    if (block && !hooked) Counted(block, __sanitizer_get_allocated_size(block));
    return block;
}

}  // namespace

extern "C" {

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return CountUnhooked([&] { return __interceptor_memalign(alignment, size); });
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return CountUnhooked([&] { return __interceptor_aligned_alloc(alignment, size); });
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    int result = 0;
    void* const made = CountUnhooked([&] {
        void* out = nullptr;
        result = __interceptor_posix_memalign(&out, alignment, size);
        return result == 0 ? out : nullptr;
    });
    if (result == 0) *block = made;
    return result;
}

void* valloc(std::size_t size) noexcept {
    return CountUnhooked([&] { return __interceptor_valloc(size); });
}

void* pvalloc(std::size_t size) noexcept {
    return CountUnhooked([&] { return __interceptor_pvalloc(size); });
}

}  // extern "C"

#endif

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
