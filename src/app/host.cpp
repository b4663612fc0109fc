#include "app/host.h"

#include <malloc.h>
#include <sys/resource.h>

#include <csignal>
#include <thread>

#include "app/wiring/wiring.h"
#include "base/log.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scene_loading.h"
#include "engine/audio/audio_output.h"
#include "engine/core/time.h"
#include "engine/input/window_events.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "script/sandbox/limits.h"

namespace rivod::app {
namespace {

constexpr char kFirstScene[] = "Scenes_Launcher";
constexpr int kLooksPerSecondWhilePaused = 20;
constexpr double kScriptSeconds = 10;
constexpr int kScriptMemoryMb = 512;
constexpr int kScriptHostMemoryMb = 1024;
/// The client alone holds about 250 MB in the town; this leaves room for the scripts' own 512 MB and their
/// creations, and keeps the whole process well under 3 GB.
constexpr int kScriptProcessMemoryMb = 2048;
constexpr int kScriptDiskMb = 256;
/// A game stopped two or three times in a row by a fault of its own plays on; one whose every frame meets the time
/// limit is stopped as a whole at the fifth, within a minute of the first at the shipped limit, and so is one that
/// meets it more often than once in five minutes, however it spaces the stops.
constexpr int kScriptStops = 5;
constexpr double kScriptStopSeconds = 300;
/// A frame that a player waits on for more than a second is a hang to him; half a minute of them in a row, or of a
/// process held at its memory ceiling, is a game that will not come back.
constexpr double kScriptSlowFrameSeconds = 1;
constexpr double kScriptSlowSeconds = 30;

/// A number of the settings that is 0 or more, else the fallback. Throws Error naming the file and the key.
double Amount(const engine::Settings& settings, const Options& options, std::string_view key, double fallback) {
    const base::Json* value = settings.raw.IsObject() ? settings.raw.Find(key) : nullptr;
    if (!value) return fallback;
    if (!value->IsNumber() || value->AsDouble() < 0) {
        throw base::Error(R"({0}: "{1}": expected a number of 0 or more)", options.settings, key);
    }
    return value->AsDouble();
}

/// The limits of the game's script machine. An honest game stays far inside them.
script::ScriptLimits ReadScriptLimits(const engine::Settings& settings, const Options& options) {
    const auto bytes = [&](std::string_view key, double fallback) {
        return static_cast<std::size_t>(std::min(Amount(settings, options, key, fallback), 1e12) * 1024 * 1024);
    };
    return {.seconds = Amount(settings, options, "script_seconds", kScriptSeconds),
            .bytes = bytes("script_memory_mb", kScriptMemoryMb),
            .hostBytes = bytes("script_host_memory_mb", kScriptHostMemoryMb),
            .processBytes = bytes("script_process_memory_mb", kScriptProcessMemoryMb),
            .diskBytes = bytes("script_disk_mb", kScriptDiskMb),
            .stops = static_cast<int>(std::min(Amount(settings, options, "script_stops", kScriptStops), 1e9)),
            .stopSeconds = Amount(settings, options, "script_stop_seconds", kScriptStopSeconds),
            .slowFrameSeconds = Amount(settings, options, "script_slow_frame_seconds", kScriptSlowFrameSeconds),
            .slowSeconds = Amount(settings, options, "script_slow_seconds", kScriptSlowSeconds)};
}

void ApplySettings(const Options& options) {
    engine::Settings& settings = engine::CurrentSettings();
    if (!options.settings.empty()) settings = engine::Settings::Load(options.settings);
    settings.packageFolder = std::filesystem::absolute(options.package);
    settings.dataFolder = std::filesystem::absolute(options.data);
    engine::Service<script::ScriptLimits>() = ReadScriptLimits(settings, options);
}

}  // namespace

Host::Host(const Options& options, Display display) {
    // A peer that hangs up is an error code to whoever writes, never the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    // One heap for all threads. With a heap for each, what the connection, request and loader threads allocate and
    // free stays resident in theirs, and the client grew by several percent over rounds of logins and battles.
    mallopt(M_ARENA_MAX, 1);
    // Libraries open descriptors of their own at any time (a display connection, a wake-up pipe, a resolver's), so
    // the process takes all that it may have; what scripts hold is limited apart from this.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    ApplySettings(options);
    base::OpenLogFile(engine::Application::PersistentDataPath() + "/rivod.log");

    const engine::Settings& settings = engine::CurrentSettings();
    if (!engine::Bundle::Open(settings.packageFolder / "builtin")) {
        throw base::Error("{0} is no package", settings.packageFolder);
    }
    engine::Window::Open(
        {.width = settings.screenWidth, .height = settings.screenHeight, .offScreen = display == Display::OffScreen});
    if (display == Display::Window) engine::Service<engine::AudioOutput>().OpenDevice();

    WireFloors();
    if (!engine::LoadScene(kFirstScene).IsValid()) throw base::Error("the package has no usable {0}", kFirstScene);
    m_lastFrame = Clock::now();
}

Host::~Host() {
    m_runtime.Quit();
}

void Host::RunFrame() {
    const bool wasPaused = m_runtime.IsPaused();
    const int rate = wasPaused ? kLooksPerSecondWhilePaused : engine::Time::TargetFrameRate();
    if (rate > 0) std::this_thread::sleep_until(m_lastFrame + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate);
    engine::PumpWindowEvents();

    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> passed = now - std::exchange(m_lastFrame, now);
    m_runtime.Step(wasPaused && !m_runtime.IsPaused() ? 0 : passed.count());
}

}  // namespace rivod::app
