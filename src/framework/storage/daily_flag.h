#pragma once

#include <cstdint>
#include <string_view>

#include "base/date_time.h"

namespace rivod {

/// Flags in the stored preferences that last until local midnight.
struct DailyFlag {
    static bool HasFlag(std::string_view key);
    static void SetFlag(std::string_view key);
    /// The whole seconds left until then.
    static std::uint64_t ZeroClickRemained();

    /// Kept for scripts, in Service<DailyFlag>().
    base::DateTime BeginTime = base::DateTime::UnixEpoch();
};

}  // namespace rivod
