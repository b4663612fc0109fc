#pragma once

#include <time.h>

namespace rivod::test {

/// The seconds of work that the calling thread has done. Other processes on the machine do not add to it, so a bound
/// on work that the thread does itself holds however loaded the machine is.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace rivod::test
