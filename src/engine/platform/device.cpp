/*
 * Measures memory through Linux and glibc, and keeps the sleep timeout in a service, switching
 * SDL's screen saver to match when video is running.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

struct ScreenSleep {
    int timeout = Device::kSystemSleepTimeout;
};

}  // namespace

Device::MemoryUse Device::MeasureMemory() {
    std::int64_t mappedPages = 0;
    std::int64_t residentPages = 0;
    // The first two fields count pages, not bytes; if the file can't be read both stay 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    const struct mallinfo2 heap = mallinfo2();
    return {.residentBytes = residentPages * sysconf(_SC_PAGESIZE),
            .heapReservedBytes = static_cast<std::int64_t>(heap.arena + heap.hblkhd),
            .heapUsedBytes = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd)};
}

void Device::ReturnFreeMemory() {
    malloc_trim(0);
}

int Device::SleepTimeout() {
    return Service<ScreenSleep>().timeout;
}

void Device::SetSleepTimeout(int seconds) {
    Service<ScreenSleep>().timeout = seconds;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (seconds == kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace rivod::engine
