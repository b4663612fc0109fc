/*
 * Plays a clip through two parts that run side by side: a clock, m_time, which decides when
 * playback ends, and a Voice, which makes the sound. Play only sets the state and lists the source
 * with AudioOutput, whose Update then calls Advance. That starts a voice where one is due, hands
 * it the present settings and moves the clock. The clock needs no voice, so a source without a
 * device still ends on time.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/voice.h"
#include "engine/core/core.h"
#include "engine/core/finite.h"

namespace rivod::engine {

RIVOD_COMPONENT(AudioSource, "HostEngine.AudioSource");

// The fields are bound to the members themselves and not to the setters, so the clamping in
// UpdateVoice is what bounds a volume or blend that arrives this way.
void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::m_clip)
        .Add("volume", &AudioSource::m_volume)
        .Add("pitch", &AudioSource::m_pitch)
        .Add("loop", &AudioSource::m_loop)
        .Add("mute", &AudioSource::m_mute)
        .Add("playOnEnable", &AudioSource::m_playOnEnable)
        .Add("spatialBlend", &AudioSource::m_spatialBlend)
        .Add("rolloffMode", &AudioSource::m_rolloffMode)
        .Add("minDistance", &AudioSource::m_minDistance)
        .Add("maxDistance", &AudioSource::m_maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    // The voice, the time and the counted device copy belong to the old clip, so they go before it
    // is replaced. The new clip waits for a Play.
    Stop();
    m_clip = std::move(clip);
}

// A playing source starts over, a stopped one starts at m_time, which SetPlaybackTime may have
// moved, and a paused one keeps its voice and with it its place.
void AudioSource::Play() {
    if (!IsAlive(m_clip) || !IsActiveAndEnabled()) return;
    if (m_state == State::Playing) m_time = 0;
    if (m_state != State::Paused) Reposition();
    m_state = State::Playing;
    m_startFrame = Time::FrameCount();
    if (!std::exchange(m_listed, true)) Service<AudioOutput>().m_sources.emplace_back(this);
    // A second Play before the voice starts finds the reservation in place, so the copy isn't
    // counted twice.
    if (m_deviceCopy.Bytes() == 0) {
        const ProcessMemory::ScriptCall counted(false);
        m_deviceCopy = ProcessMemory::Admit(m_clip->DeviceBytes());
    }
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_time = 0;
    m_voice = nullptr;
    m_deviceCopy.Release();
}

void AudioSource::Pause() {
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    // Resume plays anew, which counts the copy again.
    m_deviceCopy.Release();
}

void AudioSource::Resume() {
    if (m_state == State::Paused) Play();
}

void AudioSource::SetPlaybackTime(float seconds) {
    if (!AcceptsFinite(Name(), "time", seconds) || !m_clip) return;
    m_time = Clamp(seconds, 0, m_clip->Length());
    Reposition();
}

void AudioSource::SetVolume(float volume) {
    if (AcceptsFinite(Name(), "volume", volume)) m_volume = Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    if (AcceptsFinite(Name(), "pitch", pitch)) m_pitch = pitch;
}

void AudioSource::SetSpatialBlend(float blend) {
    if (AcceptsFinite(Name(), "spatial blend", blend)) m_spatialBlend = Clamp01(blend);
}

void AudioSource::SetMinDistance(float distance) {
    if (AcceptsFinite(Name(), "least distance", distance)) m_minDistance = std::max(distance, 0.f);
}

void AudioSource::SetMaxDistance(float distance) {
    if (AcceptsFinite(Name(), "greatest distance", distance)) m_maxDistance = std::max(distance, 0.f);
}

void AudioSource::OnEnable() {
    if (m_playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnApplicationPause(bool /*paused*/) {
    UpdateVoice();
}

// Asks Advance for a new voice, which starts at m_time. If the source isn't playing, the request
// waits for Play.
void AudioSource::Reposition() {
    m_voice = nullptr;
    m_needsVoice = true;
}

void AudioSource::Advance() {
    if (!IsAlive(m_clip)) return Stop();
    // The voice starts here and not in Play, so that it is placed where its caller has moved it since.
    if (IsPlaying() && m_needsVoice) StartVoice();
    UpdateVoice();

    // The frame in which Play was called adds nothing, since its delta covers time before the
    // start.
    if (!IsPlaying() || m_startFrame == Time::FrameCount()) return;
    m_time += static_cast<double>(Time::UnscaledDelta()) * Clamp(m_pitch, 0, Voice::kMaxPitch);
    const double length = m_clip->Length();
    if (m_time < length) return;
    // The overshoot is kept, so that loops don't drift: in a clip of 2 seconds, 1.95 plus 0.1
    // gives 2.05 and goes on at 0.05. A clip of no length stops even when it loops, as there is
    // nothing to divide by.
    if (m_loop && length > 0) {
        m_time = std::fmod(m_time, length);
        return;
    }
    // The device lags a little behind the clock, so the voice is left to ring out.
    m_state = State::Stopped;
    m_time = 0;
}

void AudioSource::StartVoice() {
    // Cleared before the attempt, so that a source which gets no voice plays on silently instead
    // of trying again each frame.
    m_needsVoice = false;
    const std::shared_ptr<Mixer>& mixer = Service<AudioOutput>().m_mixer;
    // A time at the very end still gives a valid frame: 2 seconds of a clip with 88200 frames at
    // 44100 would be frame 88200, and becomes 88199.
    const int frame = static_cast<int>(std::min<double>(m_time * m_clip->Frequency(), m_clip->Frames() - 1));
    if (mixer) m_voice = Voice::Create(mixer, *m_clip, frame);
    // The voice made the device's copy, and the heap counts it; without a device none is made.
    m_deviceCopy.Release();
}

void AudioSource::UpdateVoice() {
    // A streamed clip's reader may stop this source, or play it anew.
    const std::shared_ptr<Voice> voice = m_voice;
    if (!voice) return;

    // A source that the clock has stopped doesn't loop, even if looping is switched on while it
    // rings out; otherwise its voice would never end.
    VoiceSettings settings{.volume = m_mute ? 0 : Clamp01(m_volume),
                           .pitch = m_pitch,
                           .loop = m_loop && m_state != State::Stopped,
                           .paused = m_state == State::Paused || Runtime::Current().IsPaused(),
                           .spatialBlend = Clamp01(m_spatialBlend),
                           .linearRolloff = m_rolloffMode == AudioRolloffMode::Linear,
                           .minDistance = m_minDistance,
                           .maxDistance = m_maxDistance};
    const auto& listeners = Service<AudioOutput>().m_listeners;
    if (m_spatialBlend > 0 && !listeners.empty()) {
        // The voice's position is relative to the listener, so the offset between the two objects
        // is turned into the listener's own axes.
        const Handle<Transform> ears = listeners.front()->GetTransform();
        settings.position = ears->InverseTransformDirection(GetTransform()->Position() - ears->Position());
    }

    const bool failed = !base::Guarded([&] { voice->Update(settings); });
    // Only the voice that was updated is dropped; if the reader has stopped or replayed the source
    // meanwhile, m_voice has changed and stays as it is.
    if ((failed || voice->HasEnded()) && voice == m_voice) m_voice = nullptr;
}

}  // namespace rivod::engine
