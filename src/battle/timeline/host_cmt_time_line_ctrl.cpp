/*
 * Plays a list of commands frame by frame. Initialize resets the run, UpdateFrame stops, starts
 * and counts at each tick from TimelineModule, and Stop winds the run down, gives the instance
 * back and reports completion. Commands may call scripts that stop or restart the timeline, so
 * m_run changes with each such event, and a method that goes on after calling commands compares it
 * with the value it kept. Stop clears m_playing before it stops the commands, which keeps a nested
 * Stop from repeating the work.
 */
#include "battle/timeline/host_cmt_time_line_ctrl.h"

#include "battle/stage/host_battle_engine.h"
#include "battle/timeline/host_cmt_base.h"
#include "battle/timeline/timeline_module.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "framework/audio/audio_manager.h"
#include "framework/game/game_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using HostFramework::GameManager;
using Timeline = HostCmtTimeLineCtrl;

constexpr float kDuckedVolume = 0.5f;
/// Of 99 runs.
constexpr int kRandomCameraRuns = 20;
// Picks the overload without parameters, so that Subscribe and Unsubscribe bind the same one.
constexpr void (Timeline::*kStopWithoutForce)() = &Timeline::Stop;

int FrameAt(float seconds) {
    // At 30 frames per second, 0.5 s is frame 15.
    return engine::RoundToInt(seconds * engine::Service<Timeline::Settings>().FRAME_RATE);
}

CameraAnimMode DrawLot(CameraAnimMode mode) {
    if (mode != CameraAnimMode::RANDOM) return mode;
    // A draw of 20 keeps RANDOM, and 21 gives SKIP.
    return engine::Service<engine::Random>().Range(1, 100) > kRandomCameraRuns ? CameraAnimMode::SKIP : mode;
}

/// False after a failure, which is logged.
template <class Work>
bool Attempt(std::string_view heading, const Timeline& timeline, std::string_view operation, const HostCmtBase& command,
             Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // The command may have destroyed the timeline, which then has no name to give.
        base::LogError("{0}{1} error", heading, timeline.Object() ? timeline.Name() : "");
        base::WriteLog(base::LogLevel::Error, error.what());
        base::LogError("at {0}.{1}, from {2} to {3} s", command.Type().Name(), operation, command.Start, command.End);
        return false;
    }
}

}  // namespace

RIVOD_COMPONENT(HostCmtTimeLineCtrl, "HostCmtTimeLineCtrl");

void Timeline::Describe(engine::Fields<Timeline>& fields) {
    fields.Add("Length", &Timeline::Length)
        .Add("IsCanPause", &Timeline::IsCanPause)
        .Add("IsLoop", &Timeline::IsLoop)
        .Add("LoopStart", &Timeline::LoopStart)
        .Add("LoopEnd", &Timeline::LoopEnd)
        .Add("CtrlBgmVolume", &Timeline::CtrlBgmVolume)
        .Add("TimeLines", &Timeline::TimeLines)
        .Add("TimeStartedPlaying", &Timeline::TimeStartedPlaying);
}

template <class Visit>
void Timeline::ForEachCommand(std::string_view operation, Visit visit) {
    const unsigned run = m_run;
    // Index and size are checked at each pass, so a visit that changes the list leaves no stale
    // iterator behind.
    for (std::size_t i = 0; i < TimeLines.size() && run == m_run; ++i) {
        if (HostCmtBase* command = TimeLines[i].Get()) {
            Attempt("[HostCmtTimeLineCtrl]", *this, operation, *command, [&] { visit(*command); });
        }
    }
}

void Timeline::Initialize(Handle<engine::SceneObject> owner, Handle<engine::SceneObject> target, PlayTimeLineMode mode,
                          bool fromLoopStart, CameraAnimMode cameraMode) {
    // An instance that was taken back in mid-run still has that run's hold on effects, camera and clock.
    if (m_playing) StopCommands(true);
    // Those stops may have destroyed this instance.
    if (!Object()) return;

    PoolCtrl::Initialize(false);
    const unsigned run = ++m_run;
    OwnerActor = owner;
    TargetActor = target;
    m_frame = fromLoopStart && IsLoop ? LoopStart : 0;
    InitCommands();

    m_playing = true;
    m_paused = false;
    m_loopActive = true;
    m_playMode = mode;
    m_cameraMode = DrawLot(cameraMode);
    Subscribe();

    if (mode != PlayTimeLineMode::DUNGEON_MODE) UpdateFrame();
    if (run != m_run) return;
    // Show reaches only commands that are playing, so it has to follow the first frame.
    if (fromLoopStart) Show(false);
    if (CtrlBgmVolume) DuckMusic(true);
}

void Timeline::InitCommands() {
    for (const Handle<HostCmtBase> command : TimeLines) {
        if (!command) continue;
        if (!Attempt("[HostCmtTimeLineCtrl.Initialize]", *this, "Init", *command, [&] { command->Init(this); })) return;
    }
}

void Timeline::UpdateFrame() {
    if (!IsInitialized() || m_paused || !m_playing) return;
    const unsigned run = m_run;

    // Stops come before plays, so of two commands that meet at a frame the old one ends first.
    // With a window of 0.5 to 1 s at 30 frames per second, Play falls on frame 15 and Stop on
    // frame 30.
    ForEachCommand("Stop", [this](HostCmtBase& command) {
        if (FrameAt(command.End) == m_frame) command.Stop(false);
    });
    if (run != m_run) return;
    ForEachCommand("Play", [this](HostCmtBase& command) {
        // A run that begins at frame 20 still starts a window of frames 15 to 30, which a test for
        // equality would miss.
        if (!command.IsPlaying() && FrameAt(command.Start) <= m_frame && m_frame < FrameAt(command.End)) command.Play();
    });
    if (run != m_run) return;

    // This test comes before the loop's jump, so a loop needs a LoopEnd below Length.
    if (m_frame >= Length) return Stop(false);
    // With LoopStart 10 and LoopEnd 20, frame 20 is still worked on and 10 follows; after
    // StopLoop, 21 follows.
    m_frame = std::min(IsLoop && m_loopActive && m_frame >= LoopEnd ? LoopStart : m_frame + 1, Length);
}

void Timeline::Stop(bool force) {
    Unsubscribe();
    if (!m_playing) return;
    m_playing = false;
    const unsigned run = ++m_run;

    StopCommands(force);
    // A command's script may have started a new run, which must keep the instance out of the pool.
    if (run == m_run) Release();
    base::Guarded(CompleteCallFunc);
    // The completion may have started this instance again.
    if (!m_playing) DuckMusic(false);
}

void Timeline::StopCommands(bool force) {
    ForEachCommand("Stop", [force](HostCmtBase& command) {
        if (command.IsPlaying()) command.Stop(force);
    });
}

void Timeline::Show(bool show) {
    ForEachCommand("Show", [show](HostCmtBase& command) {
        if (command.IsPlaying()) command.Show(show);
    });
}

void Timeline::OnPause(bool pause) {
    ForEachCommand("OnPause", [pause](HostCmtBase& command) {
        if (command.IsPlaying()) command.OnPause(pause);
    });
    m_paused = pause;
}

void Timeline::PreloadSync() {
    ForEachCommand("PreloadSync", [](HostCmtBase& command) { command.PreloadSync(); });
}

std::vector<std::string> Timeline::GetTimelineSubPrefabList() const {
    std::vector<std::string> names;
    for (const Handle<HostCmtBase> command : TimeLines) {
        std::string name = command ? command->GetPrefabName() : "";
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

void Timeline::OnEnable() {
    // Made once, so that OnDisable hands back the same action that was registered.
    if (!m_update) m_update = engine::Bind(this, &Timeline::UpdateFrame);
    if (const auto module = GameManager::Module<TimelineModule>()) module->RegisterUpdate(m_update);
}

void Timeline::OnDisable() {
    if (const auto module = GameManager::Module<TimelineModule>()) module->UnRegisterUpdate(m_update);
}

/// A pool may be cleared under a running timeline, which must not leave the stage black or the clock slow.
void Timeline::OnDestroy() {
    if (engine::Runtime::Current().IsQuitting()) return;
    Unsubscribe();
    m_playing = false;
    // Ends a loop over the commands that is still running further up the call.
    ++m_run;
    StopCommands(true);
    DuckMusic(false);
}

void Timeline::Subscribe() {
    // A restart in mid-run doesn't pass through Stop, so the old subscriptions are still there and
    // would double.
    Unsubscribe();
    if (IsCanPause) HostBattleEngine::OnPause() += engine::Bind(this, &Timeline::OnPause);
    HostBattleEngine::OnStop() += engine::Bind(this, kStopWithoutForce);
}

void Timeline::Unsubscribe() {
    HostBattleEngine::OnPause() -= engine::Bind(this, &Timeline::OnPause);
    HostBattleEngine::OnStop() -= engine::Bind(this, kStopWithoutForce);
}

void Timeline::DuckMusic(bool duck) {
    // An instance that isn't holding the music down leaves its volume alone.
    if (!duck && !m_ducking) return;
    m_ducking = duck;
    if (const auto audio = AudioManager::Current()) audio->FadeBGMTo(duck ? kDuckedVolume : 1, true);
}

}  // namespace rivod
