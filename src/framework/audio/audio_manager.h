#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/ordered_map.h"
#include "engine/audio/audio_source.h"
#include "framework/audio/audio_config.h"
#include "framework/facade/manager.h"
#include "framework/timer/timer_mgr.h"

namespace rivod::engine {
class AudioListener;
class Tweenable;
}  // namespace rivod::engine

namespace rivod {

/// Plays music, effects and voices from a pool of sources, fades and ducks the music, and owns the one listener.
/// The volumes start at 0, and table ids play nothing before Init; scripts see to both. Fades ignore the time scale.
class AudioManager : public Manager {
public:
    using Source = engine::Handle<engine::AudioSource>;

    /// The manager registered as "AudioMgr"; empty before the start-up.
    static engine::Handle<AudioManager> Current();

    /// True at first: the listener follows the camera module, and not the player.
    static bool CameraModuleMode();
    static void SetCameraModuleMode(bool followCamera);
    // Each moves the listener only in its own mode.
    static void SetAudioListenerPosCameraModule(engine::Vector3 position);
    static void SetAudioListenerPos(engine::Vector3 position);

    /// Reads the table "ui/AudioConfig", and makes the listener. Throws Error for a missing or malformed table.
    void Init();
    /// Stops everything and forgets the table.
    void Clear();

    /// Plays a row of the table; empty for an unknown id, which is logged. The source goes back to the pool by itself.
    Source Play(SoundType type, int id);
    /// The same from a place in the world, fading out towards `maxDistance` when that is above 0.
    Source Play(SoundType type, int id, engine::Vector3 position, float maxDistance);
    Source Play(SoundType type, std::shared_ptr<engine::AudioClip> clip, engine::Vector3 position, bool isLoop,
                std::optional<AudioConfig::VolumeCtrl> ctrl = {});

    /// Gives the source back to the pool. An empty one is ignored.
    void Stop(Source source);
    void StopBGM();

    float BgmVolume() const { return m_bgmVolume; }
    void SetBgmVolume(float volume);
    float SEVolume() const { return m_seVolume; }
    void SetSEVolume(float volume);
    float SkillVolume() const { return m_skillVolume; }
    /// From the next skill clip on.
    void SetSkillVolume(float volume) { m_skillVolume = volume; }

    /// Fades the music to a share of its normal volume, over its row's fade-in or fade-out time. `onFinish` runs at
    /// once when there is nothing to fade, and never when a newer fade takes over.
    void FadeBGMTo(float ctrlVolume, bool isFadein, base::Action<> onFinish = {});

private:
    /// One use of a pooled source.
    struct PlayingInfo {
        Source source;
        SoundType type = SoundType::SE;
        /// 0 for a clip that was given directly.
        int id = 0;
        AudioConfig::ClipUnit clip;
        std::shared_ptr<GameBase::Timer> timer;
        bool holdsMusicBundle = false;
    };
    using Playing = std::shared_ptr<PlayingInfo>;

    void OnUpdate() override;

    engine::Handle<engine::Transform> SourceRoot();
    Playing TakeSource(SoundType type);
    bool IsInUse(const Playing& playing) const;
    void Dispatch(const Playing& playing, const std::optional<AudioConfig::VolumeCtrl>& ctrl);
    void PlayTimes(const Playing& playing, int times);
    std::shared_ptr<engine::AudioClip> SoundEffect(const std::string& name);

    void PlayBGM(const Playing& playing);
    void StartMusic(const Playing& playing, std::shared_ptr<engine::AudioClip> clip);
    void CtrlBGM(const AudioConfig::VolumeCtrl& ctrl);
    std::shared_ptr<engine::Tweenable> StartFade(float target, float seconds, base::Action<> onFinish);

    static void MoveListener(engine::Vector3 position);
    void OnSceneLoaded(engine::Scene scene, engine::SceneLoadMode mode);
    void SilenceForeignListeners();

    GameBase::TimerMgr m_Timer;
    std::unordered_map<int, AudioConfig> m_Configs;
    engine::Handle<engine::SceneObject> m_AudioSourceRoot;
    engine::Handle<engine::AudioListener> m_kListener;
    base::OrderedMap<Source, Playing> m_ActiveSrcs;
    std::deque<Source> m_CacheSrc;
    base::StringMap<std::shared_ptr<engine::AudioClip>> m_CacheClips;
    bool m_bIsInited = false;

    Playing m_CurBGM;
    std::shared_ptr<engine::Tweenable> m_startFade;
    std::shared_ptr<engine::Tweenable> m_bgmFadeTween;
    std::shared_ptr<GameBase::Timer> m_resetTimer;
    /// Loaded scenes whose own listeners are still on.
    std::vector<engine::Scene> m_loadedScenes;

    float m_bgmVolume = 0;
    float m_seVolume = 0;
    float m_skillVolume = 0;
};

}  // namespace rivod
