/*
 * Keeps two differences between the server's clock and the device's in one shared Offsets service,
 * and adds the matching one to a fresh device reading on each query. A change of the device's
 * clock after Init therefore shifts the results by as much.
 */
#include "framework/game/server_time.h"

#include "base/numbers.h"
#include "engine/core/runtime.h"
#include "framework/game/wall_clock.h"

namespace rivod {
namespace {

/// Whole milliseconds by which the server's clocks are ahead of the device's.
struct Offsets {
    double universal = 0;
    double local = 0;
};

double Milliseconds(base::DateTime time) {
    return (time - base::DateTime::UnixEpoch()).TotalMilliseconds();
}

}  // namespace

void ServerTime::Init(double time, double localTime) {
    // The fraction is dropped towards zero: 1000.7 ms ahead is stored as 1000.
    engine::Service<Offsets>() = {std::trunc(time - Milliseconds(WallClock::UtcNow())),
                                  std::trunc(localTime - Milliseconds(WallClock::LocalNow()))};
}

std::uint64_t ServerTime::GetCurTime() {
    return base::Saturate<std::uint64_t>(Milliseconds(WallClock::UtcNow()) + engine::Service<Offsets>().universal);
}

std::uint64_t ServerTime::GetCurLocalTime() {
    return base::Saturate<std::uint64_t>(Milliseconds(WallClock::LocalNow()) + engine::Service<Offsets>().local);
}

}  // namespace rivod
