#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace rivod::engine {

class AudioClip;
class Mixer;
class SampleStream;
class VoiceBuffer;

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    float spatialBlend = 0;
    /// In the listener's space.
    Vector3 position;
    bool linearRolloff = false;
    float minDistance = 1;
    float maxDistance = 1;
};

/// One playing of a clip on the mixer: an OpenAL source, heard from the first Update to the end of its life.
class Voice {
public:
    static constexpr float kMaxPitch = 8;

    /// Null when the mixer has no voice to spare.
    static std::shared_ptr<Voice> Create(std::shared_ptr<Mixer> mixer, AudioClip& clip, int firstFrame);

    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    /// Once a frame. It may run the callbacks of a streamed clip, and lets their errors through.
    void Update(const VoiceSettings& settings);
    /// Whether its last sample has been mixed.
    bool HasEnded() const { return m_ended; }

private:
    Voice(std::shared_ptr<Mixer> mixer, unsigned source, AudioClip& clip, int firstFrame);

    void Apply(const VoiceSettings& settings) const;
    void Refill(bool loop);
    bool QueueNextPiece(bool loop);

    std::shared_ptr<Mixer> m_mixer;
    unsigned m_source;
    int m_frames;
    int m_channels;
    int m_frequency;
    bool m_ended = false;
    /// The whole clip, or the queued pieces of a stream, oldest first.
    std::vector<std::shared_ptr<VoiceBuffer>> m_buffers;

    std::unique_ptr<SampleStream> m_stream;
    int m_nextFrame;
    bool m_mustSeek = true;
};

}  // namespace rivod::engine
