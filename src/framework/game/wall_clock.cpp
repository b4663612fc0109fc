/*
 * Both readings come from the engine's microsecond clock; the integer division drops what is below
 * a millisecond.
 */
#include "framework/game/wall_clock.h"

#include "engine/core/time.h"

namespace rivod {

base::DateTime WallClock::UtcNow() {
    return base::DateTime::FromUnixMicroseconds(engine::Time::WallMicroseconds());
}

std::int64_t WallClock::UnixMilliseconds() {
    return engine::Time::WallMicroseconds() / 1000;
}

}  // namespace rivod
