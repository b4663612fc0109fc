#pragma once

#include <chrono>
#include <optional>

#include "app/options.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"
#include "script/sandbox/limits.h"

namespace rivod::app {

/// The running client: the engine, its window and sound, and the launcher scene from which the game unfolds.
///
/// When the game's scripts are stopped as a whole, the world that they ran in ends with the frame, and the client
/// starts a fresh one from its own package, as at its start, showing only its box: every scene, bundle, service and
/// setting that the scripts could reach goes with the old one, so nothing that they touched is patched back.
class Host {
public:
    enum class Display { Window, OffScreen };

    /// Throws Error when the settings, the package or the graphics device can't be used.
    Host(const Options& options, Display display);
    ~Host();

    /// Waits until the frame rate allows another frame, and runs it.
    void RunFrame();
    /// Lets `seconds` of real time pass and runs one frame, as RunFrame does without the wait.
    void Step(double seconds);

    /// How the clocks and the screen go, for this runtime and any that replaces it: the system's clocks within a
    /// frame, and drawing only when something changed.
    void FollowSystemClock();
    void SetDrawOnDemand(bool onDemand);

private:
    using Clock = std::chrono::steady_clock;

    /// Opens the package and the window in the runtime that has just been made.
    void Open();
    /// Ends the runtime in which the game's scripts were stopped and shows the client's box in a fresh one.
    void StartAfresh();

    Display m_display;
    /// As the client read them at its start, before any script ran.
    engine::Settings m_settings;
    script::ScriptLimits m_limits;
    bool m_followsSystemClock = false;
    bool m_drawsOnDemand = false;
    std::optional<engine::Runtime> m_runtime;
    Clock::time_point m_lastFrame;
};

}  // namespace rivod::app
