#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "app/host.h"
#include "base/log.h"
#include "engine/math/vector.h"
#include "script/values.h"

namespace rivod::drive {

/// The client off screen, and what a scenario can do to it and see of it. Failures are thrown as Error.
class Driver {
public:
    Driver(const app::Options& options, bool fast);

    void RunFrame();
    /// Runs frames until the queued input has taken effect.
    void Settle();

    /// Runs a chunk in the game's machine.
    static std::vector<script::Variant> Evaluate(std::string_view chunk);
    /// A full collection of the game's machine from the host, as the client's own work between calls would make it:
    /// outside any call of its scripts, so that no time limit stops the host's finalizers that it runs.
    static void CollectScriptGarbage();
    /// Where on the screen the middle of an active object is.
    static engine::Vector2 PointOf(std::string_view path);
    static std::vector<std::string> VisibleTexts();
    static void SaveScreenshot(const std::filesystem::path& file);

    /// The lines logged so far at that level or above.
    std::vector<std::string> Log(base::LogLevel least) const;
    /// The bytes of the heap in use once the allocator has given back what it can, leaving out the driver's own record
    /// of the log, which grows with every line and is no part of the game.
    std::size_t HeapInUse() const;

private:
    mutable std::mutex m_logMutex;
    std::vector<std::pair<base::LogLevel, std::string>> m_log;
    base::LogListener m_listener;
    app::Host m_host;
    bool m_fast;
    /// What the last frame's own work took.
    std::chrono::duration<double> m_lastFrame{0};
};

}  // namespace rivod::drive
