/*
 * Keeps a flag as the local date on which it was set, so it lapses by itself once that date has
 * passed and nothing needs to delete it.
 */
#include "framework/storage/daily_flag.h"

#include "engine/platform/preferences.h"
#include "framework/game/wall_clock.h"

namespace rivod {

bool DailyFlag::HasFlag(std::string_view key) {
    const std::optional<base::DateTime> stored = base::DateTime::Parse(engine::Preferences::GetString(key));
    // A text that doesn't parse counts as unset.
    return stored && stored->Date() == WallClock::LocalNow().Date();
}

void DailyFlag::SetFlag(std::string_view key) {
    engine::Preferences::SetString(key, WallClock::LocalNow().ToString("yyyy-MM-dd"));
}

std::uint64_t DailyFlag::ZeroClickRemained() {
    const base::DateTime now = WallClock::LocalNow();
    // The division drops fractions: at 23:59:59.5 it gives 0.
    return (now.Date().AddDays(1) - now).Ticks() / base::TimeSpan::kTicksPerSecond;
}

}  // namespace rivod
