/*
 * Runs the sound of a frame: the constructor registers Update for the Sound phase, and Update sets
 * the mixer's volume, advances the listed sources and then drops those with nothing left to sound.
 * Sources enter the list through AudioSource::Play. Without a mixer the same pass still runs, so
 * that their clocks go on.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/core.h"

namespace rivod::engine {

AudioOutput::AudioOutput() {
    Runtime::Current().AddSystem(Phase::Sound, [this] { Update(); });
}

AudioOutput::~AudioOutput() = default;

bool AudioOutput::OpenDevice() {
    m_mixer = Mixer::OpenDevice();
    if (!m_mixer) base::LogWarning("There is no sound device: the game will be silent.");
    return m_mixer != nullptr;
}

void AudioOutput::OpenLoopback() {
    m_mixer = Mixer::OpenLoopback(kLoopbackFrequency);
    if (!m_mixer) throw base::Error("the sound library can't mix into memory");
}

// Two floats make a frame, so 100 frames give 200 samples; a negative count gives an empty result.
std::vector<float> AudioOutput::ReadMix(int frames) {
    if (!m_mixer || !m_mixer->IsLoopback()) throw base::Error("there is no loopback mix to read");
    std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, 0)));
    m_mixer->Render(samples);
    return samples;
}

void AudioOutput::Update() {
    if (m_mixer) m_mixer->SetVolume(m_listeners.empty() ? 0 : m_volume);
    // By index: a streamed clip's reader may play further sources.
    for (std::size_t i = 0, count = m_sources.size(); i < count; ++i) {
        if (const Handle<AudioSource> source = m_sources[i]) source->Advance();
    }
    // A stopped source stays listed while its voice rings out. m_listed has to follow the list,
    // since Play enters a source only when it is false.
    std::erase_if(m_sources, [](Handle<AudioSource> source) {
        if (!source) return true;
        source->m_listed = source->IsPlaying() || source->m_voice;
        return !source->m_listed;
    });
}

}  // namespace rivod::engine
