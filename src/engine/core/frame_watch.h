#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace rivod::engine {

/// Watches the client's own frames while the game's scripts run, as a hang monitor watches a page: whatever a frame
/// spends its time on (the scripts' calls, the host's work over what they made, one host call that nothing
/// interrupts), frames that stay slow for a whole span tell that the game is to be stopped; and so does a process
/// that stays within reach of its memory ceiling for that span while work is refused there, the client's own or the
/// scripts'.
///
/// Frames are measured by the real time that the engine's clock gives each (what Runtime::Step is given), so that a
/// test steps them; at a frame rate whose period is a second or more, a frame is slow only once it outlasts the
/// period, which the host waits out. One look a frame.
class FrameWatch {
public:
    struct Settings {
        /// A frame that takes longer than this beyond the frame rate's pace is slow; 0 for no watch of frames.
        double slowFrameSeconds = 0;
        /// Slow frames in a row, or the process held within reach of the ceiling with work refused there, for this
        /// long tell a stop; 0 for never.
        double seconds = 0;
    };

    void Set(const Settings& settings) { m_settings = settings; }
    const Settings& Get() const { return m_settings; }

    /// Why the game is to be stopped.
    struct Stop {
        std::string reason;
        /// For the memory ceiling, found by the estimate: the caller collects the scripts' garbage and asks
        /// NearCeiling again before it stops them.
        bool ofMemory = false;
        explicit operator bool() const { return !reason.empty(); }
    };

    /// Once a frame. Gives nothing while the game may play on. `excused` is the time of the frame that another
    /// limit has answered for already, such as the time limit of the scripts' calls in a frame where it stopped one.
    Stop Look(double excused = 0);
    /// Starts every span afresh, as after a pause.
    void Restart();

    /// A door of the process's memory ceiling refused work. Any thread.
    static void NoteCeilingRefusal() { s_refusals.fetch_add(1, std::memory_order_relaxed); }
    /// Whether the process holds more than seven eighths of its ceiling by the estimate. False without a ceiling.
    static bool NearCeiling();

private:
    Settings m_settings;
    /// Seconds of slow frames in a row so far.
    double m_slowFor = 0;
    /// The real time at which the process was last found to come within reach of the ceiling; negative while it is
    /// not there.
    double m_nearSince = -1;
    std::uint64_t m_refusalsSeen = 0;
    /// Frames with refusals since the process came within reach.
    int m_refusedFrames = 0;

    static inline std::atomic<std::uint64_t> s_refusals{0};
};

}  // namespace rivod::engine
