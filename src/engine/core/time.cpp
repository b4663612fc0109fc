/*
 * Keeps all time in the one shared s_clocks: real time, the wall clock derived from it, and the
 * frame's deltas and sums, which Advance moves. Reset puts back every default, the scale and the
 * choice of FollowSystemClock included, so settings have to come after it.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/log.h"
#include "engine/core/finite.h"

namespace rivod::engine {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t Microseconds(double seconds) {
    return std::llround(seconds * 1e6);
}

}  // namespace

Time::Clocks Time::s_clocks;

double Time::Realtime() {
    return s_clocks.real + (s_clocks.followsSystem ? SteadySeconds() - s_clocks.steadyAtStep : 0);
}

std::int64_t Time::WallMicroseconds() {
    return s_clocks.wallAtStart + Microseconds(Realtime());
}

void Time::SetScale(float scale) {
    if (!AcceptsFinite("Time", "scale", scale)) return;
    if (scale < 0) return base::LogError("the time scale can't be {0}", scale);
    s_clocks.scale = std::min(scale, kMaximumScale);
}

void Time::FollowSystemClock() {
    s_clocks.followsSystem = true;
    s_clocks.steadyAtStep = SteadySeconds();
}

void Time::Skip(double seconds) {
    s_clocks.real += seconds;
}

void Time::SetWallMicroseconds(std::int64_t microseconds) {
    // Moves the start so that WallMicroseconds gives the new value now: 5 real seconds in, setting
    // 12000000 stores 7000000.
    s_clocks.wallAtStart = microseconds - Microseconds(Realtime());
}

void Time::Reset() {
    s_clocks = {};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    s_clocks.wallAtStart = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void Time::Advance(double seconds, bool paused) {
    if (s_clocks.followsSystem) {
        const double now = SteadySeconds();
        // The new reading ends this span and begins the next, so no time between two steps is lost
        // or counted twice.
        s_clocks.real += now - std::exchange(s_clocks.steadyAtStep, now);
    } else {
        s_clocks.real += seconds;
    }
    // A paused step has moved real time, but the frame count, deltas and sums stay.
    if (paused) return;
    ++s_clocks.frame;
    s_clocks.unscaledDelta = static_cast<float>(seconds);
    s_clocks.delta = s_clocks.unscaledDelta * s_clocks.scale;
    s_clocks.unscaled += s_clocks.unscaledDelta;
    s_clocks.scaled += s_clocks.delta;
}

}  // namespace rivod::engine
