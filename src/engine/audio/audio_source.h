#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {

class Voice;

enum class AudioRolloffMode { Logarithmic, Linear };
constexpr auto EnumNames(AudioRolloffMode) {
    using enum AudioRolloffMode;
    return Names<AudioRolloffMode>({{"Logarithmic", Logarithmic}, {"Linear", Linear}});
}

/// Plays one clip at its object's position. It keeps time by the unscaled clock, with or without a sound device, and
/// stops when it is disabled. Setters ignore a not-a-number.
class AudioSource : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    /// Another clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// From the start, or from where Pause or SetPlaybackTime left it. Does nothing without a clip or while disabled.
    /// Never refused: a script's call weighs the clip's DeviceBytes before it plays.
    void Play();
    void Stop();
    void Pause();
    /// Goes on after Pause; else does nothing.
    void Resume();
    /// False while paused.
    bool IsPlaying() const { return m_state == State::Playing; }

    /// Seconds into the clip.
    float PlaybackTime() const { return static_cast<float>(m_time); }
    void SetPlaybackTime(float seconds);

    float Volume() const { return m_volume; }
    /// Clamped to 0 to 1.
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    /// The speed of playback; 0 or less holds it still.
    void SetPitch(float pitch);
    bool Loops() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsMuted() const { return m_mute; }
    void SetMuted(bool muted) { m_mute = muted; }
    bool PlaysOnEnable() const { return m_playOnEnable; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

    /// 0 sounds the same everywhere; 1 comes from the object and fades with distance.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    AudioRolloffMode RolloffMode() const { return m_rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { m_rolloffMode = mode; }
    /// Within it the sound is at full volume.
    float MinDistance() const { return m_minDistance; }
    void SetMinDistance(float distance);
    /// There a linear roll-off reaches silence, and a logarithmic one stops fading.
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance);

private:
    friend class AudioOutput;

    enum class State { Stopped, Playing, Paused };

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void Reposition();
    void Advance();
    void StartVoice();
    void UpdateVoice();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnEnable = true;
    float m_spatialBlend = 0;
    AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
    float m_minDistance = 1;
    float m_maxDistance = 500;

    State m_state = State::Stopped;
    double m_time = 0;
    int m_startFrame = 0;
    bool m_listed = false;
    bool m_needsVoice = false;
    std::shared_ptr<Voice> m_voice;
    /// What the sound device's copy of the clip takes, counted from Play until the voice that makes it starts, or
    /// until the source stops or pauses before that.
    ProcessMemory::Reservation m_deviceCopy;
};

}  // namespace rivod::engine
