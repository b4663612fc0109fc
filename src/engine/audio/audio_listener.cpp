/*
 * Keeps the shared volume and the enabled listeners in AudioOutput, appending on enable and
 * erasing on disable, so that the list stays in order of enabling and its front is the listener
 * heard through.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_output.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"

namespace rivod::engine {

RIVOD_COMPONENT(AudioListener, "HostEngine.AudioListener");

float AudioListener::Volume() {
    return Service<AudioOutput>().m_volume;
}

void AudioListener::SetVolume(float volume) {
    if (AcceptsFinite("AudioListener", "volume", volume)) Service<AudioOutput>().m_volume = Clamp01(volume);
}

void AudioListener::OnEnable() {
    Service<AudioOutput>().m_listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Service<AudioOutput>().m_listeners, this);
}

}  // namespace rivod::engine
