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
#include "engine/core/process_memory.h"
#include "engine/core/time.h"
#include "engine/input/window_events.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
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

}  // namespace

Host::Host(const Options& options, Display display) : m_display(display) {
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
    if (!options.settings.empty()) m_settings = engine::Settings::Load(options.settings);
    m_settings.packageFolder = std::filesystem::absolute(options.package);
    m_settings.dataFolder = std::filesystem::absolute(options.data);
    m_limits = ReadScriptLimits(m_settings, options);
    m_runtime.emplace();
    engine::CurrentSettings() = m_settings;
    base::OpenLogFile(engine::Application::PersistentDataPath() + "/rivod.log");
    Open();
    if (!engine::LoadScene(kFirstScene).IsValid()) throw base::Error("the package has no usable {0}", kFirstScene);
    m_lastFrame = Clock::now();
}

Host::~Host() {
    if (m_runtime) m_runtime->Quit();
}

void Host::Open() {
    engine::CurrentSettings() = m_settings;
    engine::Service<script::ScriptLimits>() = m_limits;
    if (!engine::Bundle::Open(m_settings.packageFolder / "builtin")) {
        throw base::Error("{0} is no package", m_settings.packageFolder);
    }
    engine::Window::Open({.width = m_settings.screenWidth,
                          .height = m_settings.screenHeight,
                          .offScreen = m_display == Display::OffScreen});
    if (m_display == Display::Window) engine::Service<engine::AudioOutput>().OpenDevice();
    if (m_followsSystemClock) engine::Time::FollowSystemClock();
    if (m_drawsOnDemand) engine::Graphics::SetDrawOnDemand(true);
    WireFloors();
}

void Host::RunFrame() {
    const bool wasPaused = m_runtime->IsPaused();
    const int rate = wasPaused ? kLooksPerSecondWhilePaused : engine::Time::TargetFrameRate();
    if (rate > 0) std::this_thread::sleep_until(m_lastFrame + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate);
    engine::PumpWindowEvents();

    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> passed = now - std::exchange(m_lastFrame, now);
    Step(wasPaused && !m_runtime->IsPaused() ? 0 : passed.count());
}

void Host::Step(double seconds) {
    // A stop outside any frame (a call from the driver, say) ends its world before another frame of it runs.
    if (ScriptsWereStopped()) StartAfresh();
    m_runtime->Step(seconds);
    if (ScriptsWereStopped()) StartAfresh();
}

void Host::FollowSystemClock() {
    m_followsSystemClock = true;
    engine::Time::FollowSystemClock();
}

void Host::SetDrawOnDemand(bool onDemand) {
    m_drawsOnDemand = onDemand;
    engine::Graphics::SetDrawOnDemand(onDemand);
}

void Host::StartAfresh() {
    // The old world goes whole: its scenes and the objects kept across loads, every bundle and the work still waiting
    // in them, the managers' panels, pools, sounds, timers, requests and connection, the window and its device, and
    // every setting that scripts could change, which all live in the runtime's services.
    const Clock::time_point start = Clock::now();
    m_runtime.reset();
    m_runtime.emplace();
    Open();
    // What the old world held is scattered through the heap.
    engine::Device::ReturnFreeMemory();
    engine::ProcessMemory::GiveBack();
    ShowScriptsStopped();
    m_lastFrame = Clock::now();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastFrame - start);
    base::Log("the world that the game's scripts ran in has ended, and the client has started afresh in {0} ms",
              took.count());
}

}  // namespace rivod::app
