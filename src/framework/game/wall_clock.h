#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace rivod {

/// The engine's wall clock as dates.
class WallClock {
public:
    static base::DateTime UtcNow();
    static base::DateTime LocalNow() { return UtcNow().ToLocalTime(); }
    static std::int64_t UnixMilliseconds();
};

}  // namespace rivod
