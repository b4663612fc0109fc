#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace rivod::engine {

class AudioListener;
class AudioSource;
class Mixer;

/// Where sound goes: `Service<AudioOutput>()`. Until something is opened it is silent, and sources only keep time.
class AudioOutput {
public:
    static constexpr int kLoopbackFrequency = 44100;

    AudioOutput();
    ~AudioOutput();

    /// Opens the system's sound device; the client calls it once at its start. Without one it warns and gives false.
    bool OpenDevice();
    /// Mixes into memory instead, for ReadMix. Throws Error when the sound library can't.
    void OpenLoopback();
    /// The next `frames` of the loopback mix, left and right interleaved.
    std::vector<float> ReadMix(int frames);

private:
    friend class AudioListener;
    friend class AudioSource;

    void Update();

    std::shared_ptr<Mixer> m_mixer;
    std::vector<Handle<AudioSource>> m_sources;
    std::vector<Handle<AudioListener>> m_listeners;
    float m_volume = 1;
};

}  // namespace rivod::engine
