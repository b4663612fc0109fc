#include "engine/core/process_memory.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>
#include <unwind.h>

#include <cerrno>
#include <cstring>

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

constexpr bool kReadsResident = ProcessMemory::kReadsResident;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RIVOD_SANITIZER_HEAP 1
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

void ProcessMemory::RaisePeak(std::int64_t now) {
    std::int64_t peak = s_peak.load(kRelaxed);
    while (now > peak && !s_peak.compare_exchange_weak(peak, now, kRelaxed)) continue;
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

bool ProcessMemory::FitsWithRoomNow(std::size_t more) {
    FitsNow(0);
    return FitsWithRoom(more);
}

bool ProcessMemory::FitsNow(std::size_t more) {
    if (!kReadsResident) return Fits(more);
    const auto read = [] {
        if (const std::int64_t resident = ResidentBytes(); resident >= 0) {
            s_beside.store(resident - s_heap.load(kRelaxed), kRelaxed);
        }
    };
    read();
    if (Fits(more)) return true;
    // What the heap has had back stays resident until the allocator hands its free pages to the system: a script that
    // let go of what it held must not be refused for it.
    malloc_trim(0);
    read();
    return Fits(more);
}

namespace {

// The stack walk that decides whether a refusal can reach the script. Nothing in it allocates, throws or is noexcept,
// so that none of its own frames has a table of handlers to read.

/// The libraries whose code takes a null from malloc, or lets a std::bad_alloc pass, by the start of their file names.
/// Of the single-file image library, the client calls the reader and the resizer, which both check.
constexpr const char* kTakesRefusals[] = {
    "libc.so",        "libm.so",   "libstdc++.so",     "libgcc_s.so", "libpng16.so",  "libjpeg.so",
    "libz.so",        "libzip.so", "libcurl.so",       "libssl.so",   "libcrypto.so", "libfreetype.so",
    "libprotobuf.so", "libre2.so", "libluajit-5.1.so", "libstb.so",
};

bool TakesRefusals(const char* path) {
    if (!path || !*path) return true;  // the program itself
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    for (const char* library : kTakesRefusals) {
        if (std::strncmp(name, library, std::strlen(library)) == 0) return true;
    }
    return false;
}

/// Reads a value of the exception tables' encodings that the call-site table uses; false for any other.
bool ReadEncoded(const std::uint8_t*& at, std::uint8_t encoding, std::uint64_t& value) {
    switch (encoding & 0x0f) {
        case 0x01: {  // unsigned LEB128
            value = 0;
            for (unsigned shift = 0;; shift += 7) {
                const std::uint8_t byte = *at++;
                if (shift < 64) value |= std::uint64_t{byte & 0x7fu} << shift;
                if (!(byte & 0x80)) break;
            }
            return (encoding & 0x70) == 0;
        }
        case 0x02:
            value = 0;
            std::memcpy(&value, at, 2);
            at += 2;
            break;
        case 0x03:
            value = 0;
            std::memcpy(&value, at, 4);
            at += 4;
            break;
        case 0x00:
        case 0x04:
            std::memcpy(&value, at, 8);
            at += 8;
            break;
        default: return false;
    }
    return (encoding & 0x70) == 0;
}

std::int64_t ReadSigned(const std::uint8_t*& at) {
    std::int64_t value = 0;
    unsigned shift = 0;
    std::uint8_t byte = 0;
    do {
        byte = *at++;
        if (shift < 64) value |= std::int64_t{byte & 0x7f} << shift;
        shift += 7;
    } while (byte & 0x80);
    if (shift < 64 && (byte & 0x40)) value |= -(std::int64_t{1} << shift);
    return value;
}

/// Whether a C++ exception thrown below the frame passes through it, by the frame's table of call sites: a call site
/// that the table lacks, or one under a list of the exceptions that may pass, ends the process, as a noexcept function
/// does.
bool LetsThrowsPass(_Unwind_Context* context) {
    const auto* at = static_cast<const std::uint8_t*>(_Unwind_GetLanguageSpecificData(context));
    if (!at) return true;  // no handlers and no clean-ups: the unwinder passes through
    int before = 0;
    std::uint64_t ip = _Unwind_GetIPInfo(context, &before);
    if (!before) --ip;
    const std::uint64_t start = _Unwind_GetRegionStart(context);
    std::uint64_t value = 0;
    if (const std::uint8_t landingStart = *at++; landingStart != 0xff) return false;
    if (const std::uint8_t typeEncoding = *at++; typeEncoding != 0xff && !ReadEncoded(at, 0x01, value)) return false;
    const std::uint8_t siteEncoding = *at++;
    if (!ReadEncoded(at, 0x01, value)) return false;
    const std::uint8_t* const sitesEnd = at + value;
    while (at < sitesEnd) {
        std::uint64_t siteStart = 0, length = 0, landing = 0, action = 0;
        if (!ReadEncoded(at, siteEncoding, siteStart) || !ReadEncoded(at, siteEncoding, length) ||
            !ReadEncoded(at, siteEncoding, landing) || !ReadEncoded(at, 0x01, action)) {
            return false;
        }
        if (ip < start + siteStart) return false;
        if (ip >= start + siteStart + length) continue;
        if (landing == 0 || action == 0) return true;
        // The action chain: positive filters are catch clauses, negative ones lists of the exceptions that may pass.
        for (const std::uint8_t* record = sitesEnd + action - 1;;) {
            const std::uint8_t* const here = record;
            const std::int64_t filter = ReadSigned(record);
            if (filter < 0) return false;
            const std::uint8_t* const next = record;
            const std::int64_t offset = ReadSigned(record);
            if (offset == 0) return true;
            record = next + offset;
            if (record == here) return false;
        }
    }
    return false;
}

extern "C" char __start_rivod_allocator[];
extern "C" char __stop_rivod_allocator[];

struct Walk {
    std::uintptr_t call;
    bool throws;
    bool reached = false;
    bool refusable = true;
};

_Unwind_Reason_Code LookAtFrame(_Unwind_Context* context, void* data) {
    auto& walk = *static_cast<Walk*>(data);
    if (_Unwind_GetCFA(context) > walk.call) {
        walk.reached = true;
        return _URC_END_OF_STACK;
    }
    int before = 0;
    const std::uintptr_t ip = _Unwind_GetIPInfo(context, &before) - (before ? 0 : 1);
    // The allocation functions' own frames are not on the road of a refusal.
    if (ip >= reinterpret_cast<std::uintptr_t>(__start_rivod_allocator) &&
        ip < reinterpret_cast<std::uintptr_t>(__stop_rivod_allocator)) {
        return _URC_NO_REASON;
    }
    dl_find_object found;
    if (_dl_find_object(reinterpret_cast<void*>(ip), &found) != 0 || !TakesRefusals(found.dlfo_link_map->l_name) ||
        (walk.throws && !LetsThrowsPass(context))) {
        walk.refusable = false;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

/// Set while this thread walks its stack, which may allocate the first time the unwinder reads a library's tables.
thread_local bool walking = false;

}  // namespace

__attribute__((section("rivod_allocator"), noinline)) bool ProcessMemory::RefusesNow(std::size_t bytes, bool throws) {
    // A destructor that runs while an exception unwinds ends the process if it throws.
    if (walking || !s_call || (throws && std::uncaught_exceptions() != 0) || FitsNow(bytes)) return false;
    walking = true;
    Walk walk{.call = reinterpret_cast<std::uintptr_t>(s_call), .throws = throws};
    _Unwind_Backtrace(&LookAtFrame, &walk);
    walking = false;
    return walk.reached && walk.refusable;
}

}  // namespace rivod::engine

// The program's own allocation functions, which count the heap and refuse past the ceiling. Each form keeps its
// standard contract: operator new's throwing forms throw a std::bad_alloc, its nothrow forms and malloc's kin give
// null (and set ENOMEM). They all lie in one section, so that the walk of a refusal knows their frames for its own.
// They may run before main and before any constructor, on any thread: they use nothing but constant-initialized atomics
// and thread-locals of this program.
#define RIVOD_ALLOCATOR __attribute__((section("rivod_allocator"), noinline))

namespace {

using rivod::engine::ProcessMemory;

constexpr std::size_t kPlain = alignof(std::max_align_t);

#if defined(RIVOD_SANITIZER_HEAP)

// The sanitizers keep their own allocator and take malloc's names, and their runtime calls malloc before its shadow
// memory is in place, where no program code may run; so the heap is counted by their hooks, which see every block,
// operator new's included, by its requested size, and C allocations are never refused. A block from before
// the hooks were put in place is let go of uncounted, so that the count never goes below what it saw.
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
    if (block) {
        ProcessMemory::Allocated(SizeOf(block));
    }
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

/// A C allocation that the ceiling refuses, as the C library reports one that the system refuses.
void* Refused() {
    errno = ENOMEM;
    return nullptr;
}

#endif

RIVOD_ALLOCATOR void* Obtain(std::size_t size, std::size_t alignment, bool throws) {
    if (ProcessMemory::Refuses(size, throws)) return nullptr;
    if (size == 0) size = 1;
    void* const block = alignment <= kPlain ? Take(size) : TakeAligned(alignment, size);
    if (block) rivod::engine::CountAllocation();
    return block;
}

RIVOD_ALLOCATOR void* ObtainOrThrow(std::size_t size, std::size_t alignment) {
    void* const block = Obtain(size, alignment, true);
    if (!block) throw ProcessMemory::NotEnoughMemory();
    return block;
}

}  // namespace

#if !defined(RIVOD_SANITIZER_HEAP)

// malloc and its kin over the C library's own. glibc lets a program replace them, and then its own functions and every
// library of the process call these.
extern "C" {

RIVOD_ALLOCATOR void* malloc(std::size_t size) noexcept {
    return ProcessMemory::Refuses(size, false) ? Refused() : Take(size);
}

RIVOD_ALLOCATOR void free(void* block) noexcept {
    Give(block);
}

RIVOD_ALLOCATOR void* calloc(std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) return Refused();
    return ProcessMemory::Refuses(bytes, false) ? Refused() : Counted(RIVOD_UNDER(calloc)(count, size));
}

RIVOD_ALLOCATOR void* realloc(void* block, std::size_t size) noexcept {
    if (!block) return malloc(size);
    const std::int64_t before = SizeOf(block);
    if (static_cast<std::int64_t>(size) > before &&
        ProcessMemory::Refuses(size - static_cast<std::size_t>(before), false)) {
        return Refused();
    }
    // The C library frees the block at size 0 and gives null; on failure the block stays as it was.
    void* const moved = RIVOD_UNDER(realloc)(block, size);
    if (moved) {
        ProcessMemory::Allocated(SizeOf(moved) - before);
    } else if (size == 0) {
        ProcessMemory::Allocated(-before);
    }
    return moved;
}

RIVOD_ALLOCATOR void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) return Refused();
    return realloc(block, bytes);
}

RIVOD_ALLOCATOR void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return ProcessMemory::Refuses(size, false) ? Refused() : TakeAligned(alignment, size);
}

RIVOD_ALLOCATOR void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}

RIVOD_ALLOCATOR int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) return EINVAL;
    const int saved = errno;
    void* const made = memalign(alignment, size);
    errno = saved;
    if (!made) return ENOMEM;
    *block = made;
    return 0;
}

RIVOD_ALLOCATOR void* valloc(std::size_t size) noexcept {
    return ProcessMemory::Refuses(size, false) ? Refused() : Counted(RIVOD_UNDER(valloc)(size));
}

RIVOD_ALLOCATOR void* pvalloc(std::size_t size) noexcept {
    return ProcessMemory::Refuses(size, false) ? Refused() : Counted(RIVOD_UNDER(pvalloc)(size));
}

}  // extern "C"

#endif

RIVOD_ALLOCATOR void* operator new(std::size_t size) {
    return ObtainOrThrow(size, kPlain);
}
RIVOD_ALLOCATOR void* operator new[](std::size_t size) {
    return ObtainOrThrow(size, kPlain);
}
RIVOD_ALLOCATOR void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Obtain(size, kPlain, false);
}
RIVOD_ALLOCATOR void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Obtain(size, kPlain, false);
}
RIVOD_ALLOCATOR void* operator new(std::size_t size, std::align_val_t alignment) {
    return ObtainOrThrow(size, static_cast<std::size_t>(alignment));
}
RIVOD_ALLOCATOR void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ObtainOrThrow(size, static_cast<std::size_t>(alignment));
}
RIVOD_ALLOCATOR void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Obtain(size, static_cast<std::size_t>(alignment), false);
}
RIVOD_ALLOCATOR void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Obtain(size, static_cast<std::size_t>(alignment), false);
}

RIVOD_ALLOCATOR void operator delete(void* block) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete(void* block, std::size_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete(void* block, const std::nothrow_t&) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete(void* block, std::align_val_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block, std::size_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block, std::align_val_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Give(block);
}
RIVOD_ALLOCATOR void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}
