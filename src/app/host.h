#pragma once

#include <chrono>

#include "app/options.h"
#include "engine/core/runtime.h"

namespace rivod::app {

/// The running client: the engine, its window and sound, and the launcher scene from which the game unfolds.
class Host {
public:
    enum class Display { Window, OffScreen };

    /// Throws Error when the settings, the package or the graphics device can't be used.
    Host(const Options& options, Display display);
    ~Host();

    /// Waits until the frame rate allows another frame, and runs it.
    void RunFrame();

private:
    using Clock = std::chrono::steady_clock;

    engine::Runtime m_runtime;
    Clock::time_point m_lastFrame;
};

}  // namespace rivod::app
