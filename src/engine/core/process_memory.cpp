#include "engine/core/process_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

// Reading the process: its resident size, what lies beside the heap, and giving the heap's free pages back.

namespace rivod::engine {
namespace {

/// How often the sampler reads the process. Between readings, what grows beside the heap goes unseen; the script
/// machines' own limits and the admissions of pictures, sounds and bundles bound it meanwhile.
constexpr auto kSamplePeriod = std::chrono::milliseconds(5);

/// How much the heap must have let go of since the pages were last given back for giving them back again to be worth
/// its time: on a heap of 900 MB it takes about 100 ms, with the allocator's locks held.
constexpr std::int64_t kWorthGivingBack = 4 << 20;

/// The resident size by /proc/self/statm, without allocating; -1 when it can't be read.
[[maybe_unused]] std::int64_t ResidentBytes() {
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
[[maybe_unused]] std::mutex givingBack;

}  // namespace

void ProcessMemory::SetCeiling(std::size_t bytes) {
    const auto most = static_cast<std::size_t>(INT64_MAX / 2);
    s_ceiling.store(static_cast<std::int64_t>(bytes == 0 ? most : std::min(bytes, most)), kRelaxed);
    s_room.store(std::max<std::int64_t>(4 << 20, static_cast<std::int64_t>(std::min(bytes, most) / 64)), kRelaxed);
    if (bytes == 0 || !kReadsResident) return;
    std::call_once(sampler, [] {
        GiveBack();
        std::thread([] {
            while (true) {
                std::this_thread::sleep_for(kSamplePeriod);
                FitsNow(0);
            }
        }).detach();
    });
}

std::size_t ProcessMemory::Ceiling() {
    const std::int64_t ceiling = s_ceiling.load(kRelaxed);
    return ceiling == INT64_MAX / 2 ? 0 : static_cast<std::size_t>(ceiling);
}

std::size_t ProcessMemory::HeapBytes() {
    return static_cast<std::size_t>(std::max<std::int64_t>(HeapExact(), 0));
}

std::size_t ProcessMemory::Estimate() {
    return static_cast<std::size_t>(
        std::max<std::int64_t>(HeapExact() + s_beside.load(kRelaxed) + s_reserved.load(kRelaxed), 0));
}

bool ProcessMemory::FitsNow(std::size_t more) {
    if constexpr (kReadsResident) {
        if (const std::int64_t resident = ResidentBytes(); resident >= 0) {
            s_beside.store(resident - HeapExact(), kRelaxed);
        }
    }
    return Fits(more);
}

bool ProcessMemory::FitsWithRoomNow(std::size_t more) {
    FitsNow(0);
    return FitsWithRoom(more);
}

void ProcessMemory::GiveBack() {
    if constexpr (kReadsResident) {
        // What the heap has had back stays resident until the allocator hands its free pages to the system: a script
        // that let go of what it held must not be refused, or stopped, for it.
        // Another thread that gives them back now does this one's work.
        if (const std::unique_lock lock(givingBack, std::try_to_lock);
            lock && HeapCount() + kWorthGivingBack <= HeapHighSinceGivenBack()) {
            StartHeapHigh();
            malloc_trim(0);
        }
    }
    FitsNow(0);
}

}  // namespace rivod::engine
