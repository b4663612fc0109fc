#include "engine/core/call_deadline.h"

#include <algorithm>

#include "base/error.h"

namespace rivod::engine {

double CallDeadline::Clip(double seconds) {
    if (!s_current) return std::max(seconds, 0.0);
    if (s_current->Passed()) return 0;
    const Clock::time_point when = s_current->When();
    if (when == Clock::time_point::max()) return std::max(seconds, 0.0);
    const double left = std::chrono::duration<double>(when - Clock::now()).count();
    // Not a number stays the longest wait, for the caller to hold as it would.
    return seconds < left ? std::max(seconds, 0.0) : std::max(left, 0.0);
}

void CallDeadline::Throw() {
    throw base::Error("{0}", s_current->Message());
}

}  // namespace rivod::engine
