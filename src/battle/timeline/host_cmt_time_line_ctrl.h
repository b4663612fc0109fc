#pragma once

#include <string>
#include <vector>

#include "characters/camera/camera_anim_mode.h"
#include "framework/pool/pool_ctrl.h"

namespace rivod {

class HostCmtBase;

/// In dungeon mode the first frame waits for the next tick, and camera animations are never mirrored.
enum class PlayTimeLineMode { DEFAULT_MODE, DUNGEON_MODE };

constexpr auto EnumNames(PlayTimeLineMode) {
    using enum PlayTimeLineMode;
    return engine::Names<PlayTimeLineMode>({{"DEFAULT_MODE", DEFAULT_MODE}, {"DUNGEON_MODE", DUNGEON_MODE}});
}

/// A pooled cut-scene: counts frames, starts each command when its window opens and stops it when that closes. At its
/// length it returns to its pool and reports completion.
///
/// A failing command is logged and holds up nothing else. Commands and the completion call scripts, which may stop,
/// restart or destroy the timeline from there.
class HostCmtTimeLineCtrl : public GameBase::PoolCtrl {
public:
    static constexpr float DEFAULT_FRAME_RATE = 30;

    struct Settings {
        /// Turns the commands' seconds into frames.
        float FRAME_RATE = DEFAULT_FRAME_RATE;
    };

    static void Describe(engine::Fields<HostCmtTimeLineCtrl>& fields);

    using PoolCtrl::Initialize;
    /// Starts a run. Commands that start in the first frame of a run `fromLoopStart` are hidden.
    void Initialize(engine::Handle<engine::SceneObject> owner, engine::Handle<engine::SceneObject> target,
                    PlayTimeLineMode mode, bool fromLoopStart, CameraAnimMode cameraMode);
    /// With `force`, effects and sounds end at once instead of running out.
    void Stop(bool force);
    void Stop() { Stop(false); }
    /// Lets the run go on to its length.
    void StopLoop() { m_loopActive = false; }
    void Show(bool show);
    void OnPause(bool pause);
    /// Makes the commands' effect pools.
    void PreloadSync();

    bool IsPlaying() const { return m_playing; }
    bool IsStopLoop() const { return !m_loopActive; }
    /// The frame that the next tick works on.
    int GetCurrentFrame() const { return m_frame; }
    /// A run that was asked for RANDOM has drawn its lot: SKIP, or still RANDOM, which plays.
    CameraAnimMode CameraMode() const { return m_cameraMode; }
    PlayTimeLineMode PlayMode() const { return m_playMode; }
    float PersistTime() const { return static_cast<float>(Length) / DEFAULT_FRAME_RATE; }
    std::vector<std::string> GetTimelineSubPrefabList() const;

    /// The last frame.
    int Length = 30;
    bool IsCanPause = true;
    bool IsLoop = false;
    int LoopStart = 0;
    int LoopEnd = 0;
    /// Halves the music's volume during a run.
    bool CtrlBgmVolume = false;
    std::vector<engine::Handle<HostCmtBase>> TimeLines;
    /// For scripts only.
    double TimeStartedPlaying = 0;
    engine::Handle<engine::SceneObject> OwnerActor;
    engine::Handle<engine::SceneObject> TargetActor;
    /// Stays set for the instance's later runs.
    base::Action<> CompleteCallFunc;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateFrame();
    void InitCommands();
    void StopCommands(bool force);
    void Subscribe();
    void Unsubscribe();
    void DuckMusic(bool duck);
    /// Ends early when a visit ends the run.
    template <class Visit>
    void ForEachCommand(std::string_view operation, Visit visit);

    base::Action<> m_update;
    /// Changes whenever a run begins or ends.
    unsigned m_run = 0;
    int m_frame = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_loopActive = true;
    bool m_ducking = false;
    CameraAnimMode m_cameraMode = CameraAnimMode::PLAY;
    PlayTimeLineMode m_playMode = PlayTimeLineMode::DEFAULT_MODE;
};

}  // namespace rivod
