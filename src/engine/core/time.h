#pragma once

#include <cstdint>

namespace rivod::engine {

/// The engine's clocks. Nothing else in the client reads the system's time, so a test can run any span at once.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaximumScale = 100;

    // These stay the same throughout a frame.
    static float Delta() { return s_clocks.delta; }
    static float UnscaledDelta() { return s_clocks.unscaledDelta; }
    static float Now() { return static_cast<float>(s_clocks.scaled); }
    static float UnscaledNow() { return static_cast<float>(s_clocks.unscaled); }
    static double PreciseNow() { return s_clocks.scaled; }
    static int FrameCount() { return s_clocks.frame; }

    /// Seconds since the start, pauses included.
    static double Realtime();
    /// Microseconds since 1970-01-01 UTC.
    static std::int64_t WallMicroseconds();

    static float Scale() { return s_clocks.scale; }
    /// Acts from the next frame on. A negative or not-a-number scale is logged and ignored.
    static void SetScale(float scale);

    /// 0 or less means no limit.
    static int TargetFrameRate() { return s_clocks.targetFrameRate; }
    static void SetTargetFrameRate(int rate) { s_clocks.targetFrameRate = rate; }

    /// Makes real and wall time run on within a frame, by the system's clocks. Without it they move only by Step.
    static void FollowSystemClock();
    /// Moves the wall clock and real time on without a frame, as a spell in the background does.
    static void Skip(double seconds);
    static void SetWallMicroseconds(std::int64_t microseconds);

private:
    friend class Runtime;

    struct Clocks {
        double scaled = 0;
        double unscaled = 0;
        double real = 0;
        /// The wall clock and the system's steady clock when `real` was 0 and when it was last moved.
        std::int64_t wallAtStart = 0;
        double steadyAtStep = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float scale = 1;
        int frame = 0;
        int targetFrameRate = 60;
        bool followsSystem = false;
    };

    static void Reset();
    static void Advance(double seconds, bool paused);

    static Clocks s_clocks;
};

}  // namespace rivod::engine
