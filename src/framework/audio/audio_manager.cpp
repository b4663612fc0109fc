/*
 * Keeps a pool of audio sources and plays table rows or given clips through it. Each play takes a
 * source, wraps it in a fresh PlayingInfo and passes it to Dispatch, which sets volume and loop
 * and branches to music or to a plain sound. Stop is the one way back: it ends the timer, frees
 * the music bundle and returns the source to the pool. Timers on unscaled time drive repeats and
 * the end of ducking, while tweens move the music's volume. The manager also owns the listener and
 * turns off those that loaded scenes bring along.
 */
#include "framework/audio/audio_manager.h"

#include "base/log.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/host_memory.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "framework/config/game_tables.h"
#include "framework/lua/lua_manager.h"
#include "framework/ports.h"

namespace rivod {
namespace {

// Added to the clip's length before a repeat, because PlayTimes does nothing while the source is
// still playing. A 2 second clip is due again after 2.15 seconds.
constexpr float kPauseBetweenPlays = 0.15f;
constexpr float kStartFadeSeconds = 1;
constexpr float kFlatMinDistance = 1;
constexpr float kFlatMaxDistance = 500;
constexpr std::size_t kOwnSources = 32;

// Held as a service and not in the manager, so the mode can be read and set while no manager
// exists.
struct ListenerMode {
    bool followsCamera = true;
};

// A distance above 0 makes the sound positional, with linear rolloff: 20 gives a range from 0 to
// 20. Otherwise it is flat, which is also how TakeSource resets a pooled source.
void SetMaxDistance(engine::AudioSource& source, float maxDistance) {
    const bool placed = maxDistance > 0;
    source.SetSpatialBlend(placed ? 1 : 0);
    source.SetRolloffMode(placed ? engine::AudioRolloffMode::Linear : engine::AudioRolloffMode::Logarithmic);
    source.SetMinDistance(placed ? 0 : kFlatMinDistance);
    source.SetMaxDistance(placed ? maxDistance : kFlatMaxDistance);
}

template <class Running>
void StopAndDrop(std::shared_ptr<Running>& running) {
    // The caller's pointer is emptied before Stop runs, so code reached from Stop already finds it
    // null.
    if (const auto stopped = std::exchange(running, nullptr)) stopped->Stop();
}

void ReleaseMusicBundle(const std::string& clipPath) {
    if (auto* content = engine::Port<GameContent>::Find()) content->ReleaseBGM(clipPath);
}

}  // namespace

RIVOD_COMPONENT(AudioManager, "AudioManager");

engine::Handle<AudioManager> AudioManager::Current() {
    return facade().GetManager<AudioManager>(HostFramework::ManagerName::AudioMgr);
}

// The flag is set last, so if the table throws on the first call, plays by id stay off.
void AudioManager::Init() {
    for (const ConfigRow& row : LoadGameTable("ui/AudioConfig")) {
        m_Configs[row.GetInt(ConfigTable::IdKey)] = AudioConfig::FromRow(row);
    }
    SourceRoot();
    // Clear leaves the listener in place, so a second Init neither makes another nor subscribes to
    // scene loading twice.
    if (!m_kListener) {
        m_kListener =
            engine::SceneObject::Create("AudioListener", GetTransform())->AddComponent<engine::AudioListener>();
        engine::Scenes::On().loaded += engine::Bind(this, &AudioManager::OnSceneLoaded);
    }
    m_bIsInited = true;
}

void AudioManager::Clear() {
    m_bIsInited = false;
    m_Configs.clear();
    // Works on a copy of the keys, because Stop removes entries from the map. The newest sound is
    // stopped first.
    const std::vector<Source> sources = m_ActiveSrcs.Keys();
    std::for_each(sources.rbegin(), sources.rend(), [this](Source source) { Stop(source); });
    m_CacheClips.clear();
}

void AudioManager::OnUpdate() {
    m_Timer.OnUpdate(engine::Time::UnscaledDelta());
    if (!m_loadedScenes.empty()) SilenceForeignListeners();
}

// A source in the result doesn't prove that a sound plays: for a row without clips it has already
// gone back to the pool.
AudioManager::Source AudioManager::Play(SoundType type, int id) {
    if (!m_bIsInited) return {};
    const auto found = m_Configs.find(id);
    if (found == m_Configs.end()) {
        base::LogWarning("Can't play audio for id={0}", id);
        HostFramework::LuaManager::LogScriptTrace(base::LogLevel::Warning);
        return {};
    }
    const AudioConfig& config = found->second;
    const Playing playing = TakeSource(type);
    playing->id = id;
    if (config.m_Clips.empty()) {
        Stop(playing->source);
    } else {
        const int pick = engine::Service<engine::Random>().Range(0, static_cast<int>(config.m_Clips.size()));
        playing->clip = config.m_Clips[pick];
        Dispatch(playing, config.BgmCtrl);
    }
    return playing->source;
}

AudioManager::Source AudioManager::Play(SoundType type, int id, engine::Vector3 position, float maxDistance) {
    const Source source = Play(type, id);
    if (!source) return {};
    // The position is set after the sound has started, since TakeSource resets place and distance
    // for each use.
    source->GetTransform()->SetPosition(position);
    SetMaxDistance(*source, maxDistance);
    return source;
}

AudioManager::Source AudioManager::Play(SoundType type, std::shared_ptr<engine::AudioClip> clip,
                                        engine::Vector3 position, bool isLoop,
                                        std::optional<AudioConfig::VolumeCtrl> ctrl) {
    const Playing playing = TakeSource(type);
    // The skill volume is fixed here as the clip's own, and Dispatch multiplies it by the effect
    // volume: 0.5 and 0.8 play at 0.4. A PlayTimes of 0 means a loop.
    playing->clip = {.Volume = type == SoundType::Skill ? m_skillVolume : 1, .PlayTimes = isLoop ? 0 : 1};
    playing->source->SetClip(std::move(clip));
    playing->source->GetTransform()->SetPosition(position);
    Dispatch(playing, ctrl);
    return playing->source;
}

void AudioManager::Stop(Source source) {
    if (source) source->Stop();
    // The local pointer keeps the record alive after its removal from the map, as the timer and
    // the clip path are still needed below. A source that isn't active ends here, so a second Stop
    // can't put it into the pool twice.
    const Playing playing = m_ActiveSrcs.Get(source);
    if (!playing) return;
    m_ActiveSrcs.Remove(source);
    StopAndDrop(playing->timer);
    if (playing == m_CurBGM) m_CurBGM = nullptr;
    // A destroyed source loses its record but doesn't enter the pool.
    if (source) {
        source->SetClip(nullptr);
        m_CacheSrc.push_back(source);
    }
    if (playing->holdsMusicBundle) ReleaseMusicBundle(playing->clip.ClipPath);
}

void AudioManager::StopBGM() {
    if (m_CurBGM) Stop(m_CurBGM->source);
}

void AudioManager::SetBgmVolume(float volume) {
    m_bgmVolume = volume;
    if (!IsInUse(m_CurBGM)) return;
    // The opening fade aims at a target worked out from the old volume and would overwrite the new
    // one. Without current music the value is just kept for the next track.
    StopAndDrop(m_startFade);
    engine::AudioListener::SetVolume(1);
    m_CurBGM->source->SetVolume(m_CurBGM->clip.Volume * volume);
}

void AudioManager::SetSEVolume(float volume) {
    m_seVolume = volume;
    for (const auto& [source, playing] : m_ActiveSrcs) {
        // The clip's volume already holds the skill share, so this product matches the one in
        // Dispatch. The current music follows its own volume.
        if (source && playing != m_CurBGM) source->SetVolume(playing->clip.Volume * volume);
    }
}

// The pool of sources.

engine::Handle<engine::Transform> AudioManager::SourceRoot() {
    if (!m_AudioSourceRoot) m_AudioSourceRoot = engine::SceneObject::Create("AudioSource", GetTransform());
    return m_AudioSourceRoot->GetTransform();
}

AudioManager::Playing AudioManager::TakeSource(SoundType type) {
    // Scripts are handed the sources, and may have destroyed some.
    Source source;
    // The pop runs after each front is read, so the chosen source leaves the pool together with
    // the dead handles before it. From a dead one, A and B, this takes A and leaves B.
    for (; !source && !m_CacheSrc.empty(); m_CacheSrc.pop_front()) source = m_CacheSrc.front();
    if (!source) {
        // As many sources as a game plays at once are the client's, so that a click is heard while scripts hold
        // their most; a script that plays more at once pays for them.
        std::optional<engine::HostMemory::Uncharged> own;
        // Counts the sources in use, not those ever made. The guard must live until the new source
        // exists, so it is declared outside the condition.
        if (m_ActiveSrcs.Size() < kOwnSources) own.emplace();
        source = engine::SceneObject::Create("Source", SourceRoot())->AddComponent<engine::AudioSource>();
    }
    // Undoes what the last user may have changed. Volume is left to Dispatch and StartMusic.
    source->SetPitch(1);
    source->SetLoop(false);
    source->GetTransform()->SetLocalPosition({});
    SetMaxDistance(*source, 0);
    // Each use gets a new record even when the source is reused; IsInUse depends on that.
    return m_ActiveSrcs.Set(source, std::make_shared<PlayingInfo>(PlayingInfo{source, type}));
}

bool AudioManager::IsInUse(const Playing& playing) const {
    // Compares the record and not just the source, so a late load or an old fade can't touch a
    // source that has since been given to another sound.
    return playing && playing->source && m_ActiveSrcs.Get(playing->source) == playing;
}

void AudioManager::Dispatch(const Playing& playing, const std::optional<AudioConfig::VolumeCtrl>& ctrl) {
    const Source source = playing->source;
    source->SetLoop(playing->clip.PlayTimes <= 0);
    // Music leaves here: it loads its clip by its own path, and `ctrl` has no effect on it.
    if (playing->type == SoundType::BGM) return PlayBGM(playing);
    // Just SE loads by path, and a clip that was handed in wins. Any other sound must bring its
    // clip, or PlayTimes gives the source back.
    if (playing->type == SoundType::SE && !source->Clip()) source->SetClip(SoundEffect(playing->clip.ClipPath));
    source->SetVolume(m_seVolume * playing->clip.Volume);
    if (ctrl) CtrlBGM(*ctrl);
    PlayTimes(playing, playing->clip.PlayTimes);
}

void AudioManager::PlayTimes(const Playing& playing, int times) {
    const Source source = playing->source;
    if (!source || !source->Clip()) return Stop(source);
    if (source->IsPlaying()) return;
    source->Play();
    if (times <= 0) return;
    playing->timer = m_Timer.Wait(source->Clip()->Length() + kPauseBetweenPlays, [this, source, times] {
        // Looks the record up instead of capturing it: the record owns the timer, so a captured
        // pointer would form a cycle. Stop ends the timer, so the source should still be active
        // here.
        const Playing repeated = m_ActiveSrcs.At(source);
        times == 1 ? Stop(source) : PlayTimes(repeated, times - 1);
    });
}

std::shared_ptr<engine::AudioClip> AudioManager::SoundEffect(const std::string& name) {
    std::shared_ptr<engine::AudioClip>& clip = m_CacheClips[name];
    GameContent* content = engine::Port<GameContent>::Find();
    // A clip that failed to load or was destroyed is asked for again at the next play.
    if (content && !engine::IsAlive(clip)) clip = content->LoadSE(name);
    return clip;
}

// Music.

void AudioManager::PlayBGM(const Playing& playing) {
    // Asking for the row that is already playing gives the new source back and lets the music run
    // on. Id 0 is exempt, as all directly given clips share it.
    if (playing->id != 0 && IsInUse(m_CurBGM) && m_CurBGM->id == playing->id) return Stop(playing->source);
    StopBGM();
    GameContent* content = engine::Port<GameContent>::Find();
    if (!content || playing->clip.ClipPath.empty()) return StartMusic(playing, playing->source->Clip());

    content->LoadBGM(playing->clip.ClipPath, [self = engine::Handle<AudioManager>(this), playing](auto clip) {
        // The manager may be gone or the track stopped by the time the clip arrives. Stop had no
        // bundle to free then, so it is released here.
        if (!self || !self->IsInUse(playing)) return ReleaseMusicBundle(playing->clip.ClipPath);
        // Must be set before StartMusic, which stops the track when the clip is null; Stop frees
        // the bundle only with this flag.
        playing->holdsMusicBundle = true;
        self->StartMusic(playing, std::move(clip));
    });
}

void AudioManager::StartMusic(const Playing& playing, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return Stop(playing->source);
    // Another track may have started while this one was loading.
    StopBGM();
    // Comes before the fade, because StartFade reads the current music.
    m_CurBGM = playing;
    playing->source->SetClip(std::move(clip));
    playing->source->SetVolume(0);
    PlayTimes(playing, playing->clip.PlayTimes);
    StopAndDrop(m_startFade);
    m_startFade = StartFade(playing->clip.Volume * m_bgmVolume, kStartFadeSeconds, {});
}

void AudioManager::CtrlBGM(const AudioConfig::VolumeCtrl& ctrl) {
    if (ctrl.VolumeRate >= 1) return;
    // A new duck replaces the pending reset, so the latest one decides when the music returns. The
    // wait counts from the start of the fade down, not from its end.
    StopAndDrop(m_resetTimer);
    FadeBGMTo(ctrl.VolumeRate, false);
    m_resetTimer = m_Timer.Wait(ctrl.CtrlTime, [this] { FadeBGMTo(1, true); });
}

void AudioManager::FadeBGMTo(float ctrlVolume, bool isFadein, base::Action<> onFinish) {
    // The fade times come from the table row, so music without one isn't faded.
    const auto row = IsInUse(m_CurBGM) ? m_Configs.find(m_CurBGM->id) : m_Configs.end();
    if (row == m_Configs.end()) return onFinish();

    // Both fades write the same volume, so neither may keep running beside the new one.
    StopAndDrop(m_startFade);
    StopAndDrop(m_bgmFadeTween);
    // With a clip at 0.8, a share of 0.5 and a music volume of 0.5 the target is 0.2.
    const float target = m_CurBGM->clip.Volume * ctrlVolume * m_bgmVolume;
    const float seconds = isFadein ? row->second.FadeinTime : row->second.FadeoutTime;
    if (seconds > 0) {
        m_bgmFadeTween = StartFade(target, seconds, std::move(onFinish));
    } else {
        m_CurBGM->source->SetVolume(target);
        onFinish();
    }
}

std::shared_ptr<engine::Tweenable> AudioManager::StartFade(float target, float seconds, base::Action<> onFinish) {
    // Holds on to the track it was made for, so a fade that outlives it writes nothing to the next
    // one.
    const auto write = [this, music = m_CurBGM](float volume) {
        if (IsInUse(music)) music->source->SetVolume(volume);
    };
    const auto fade = engine::Tween<float>::Create(nullptr, write, target, seconds);
    // Starting from the present volume avoids a jump when one fade replaces another. Current music
    // is required here.
    fade->SetFrom(m_CurBGM->source->Volume())->SetEaseType(engine::EaseType::Linear);
    fade->SetCompletionHandler([onFinish = std::move(onFinish)](const auto&) { onFinish(); });
    fade->SetOwner(this);
    fade->SetIgnoreTimeScale(true);
    fade->Start();
    return fade;
}

// The listener.

bool AudioManager::CameraModuleMode() {
    return engine::Service<ListenerMode>().followsCamera;
}

void AudioManager::SetCameraModuleMode(bool followCamera) {
    engine::Service<ListenerMode>().followsCamera = followCamera;
}

void AudioManager::SetAudioListenerPosCameraModule(engine::Vector3 position) {
    if (CameraModuleMode()) MoveListener(position);
}

void AudioManager::SetAudioListenerPos(engine::Vector3 position) {
    if (!CameraModuleMode()) MoveListener(position);
}

void AudioManager::MoveListener(engine::Vector3 position) {
    const engine::Handle<AudioManager> audio = Current();
    // Does nothing until Init has made the listener.
    if (audio && audio->m_kListener) audio->m_kListener->GetTransform()->SetPosition(position);
}

void AudioManager::OnSceneLoaded(engine::Scene scene, engine::SceneLoadMode) {
    m_loadedScenes.push_back(std::move(scene));
}

void AudioManager::SilenceForeignListeners() {
    const auto silence = [this](engine::Handle<engine::AudioListener> listener) {
        if (listener && listener != m_kListener) listener->SetEnabled(false);
    };
    // The list is emptied as it is read, so each loaded scene is searched once.
    for (const engine::Scene& scene : std::exchange(m_loadedScenes, {})) {
        for (const auto root : scene.Roots()) {
            std::ranges::for_each(root->GetComponentsInChildren<engine::AudioListener>(), silence);
        }
    }
    // The main camera may lie outside the scenes just loaded, so its listener is checked as well.
    if (const auto camera = engine::Camera::Main()) silence(camera->GetComponent<engine::AudioListener>());
}

}  // namespace rivod
