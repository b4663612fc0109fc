#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/settings.h"

namespace rivod::engine {

/// Facts about the phone.
class Device {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    struct MemoryUse {
        std::int64_t residentBytes;
        /// What the allocator has taken from the system, and how much of that is in use.
        std::int64_t heapReservedBytes;
        std::int64_t heapUsedBytes;
    };

    static int MemoryMb() { return CurrentSettings().memoryMb; }
    static int ApiLevel() { return CurrentSettings().apiLevel; }
    static float Dpi() { return CurrentSettings().dpi; }
    static const std::string& Model() { return CurrentSettings().model; }
    /// Such as "English" or "ChineseSimplified".
    static const std::string& Language() { return CurrentSettings().language; }
    static Reachability NetworkReachability() { return CurrentSettings().reachability; }

    /// Of this process.
    static MemoryUse MeasureMemory();
    /// Hands the heap's free pages back to the system, after a large release.
    static void ReturnFreeMemory();

    /// Seconds, or one of the constants above.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
};

}  // namespace rivod::engine
