/*
 * Plays a clip through one OpenAL source. A clip held whole is uploaded once into a VoiceBuffer
 * that its voices share, while a streamed one is cut into short pieces that Update keeps queued
 * ahead. m_buffers owns what the source uses, and for a stream it mirrors the OpenAL queue from
 * oldest to newest. Each call of Update refills, checks for the end, applies the settings and then
 * starts or pauses the source.
 */
#include "engine/audio/voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sample_stream.h"

namespace rivod::engine {

namespace {

// A piece lasts an eighth of a second, so the 12 pieces queued ahead make 1.5 seconds. A streamed
// clip's reader is thus asked for samples well before they are heard.
constexpr int kPiecesPerSecond = 8;
/// A stream is queued this far ahead, to play on through a frame that loads a scene.
constexpr int kPiecesAhead = 12;
/// Keeps the roll-off formulas from dividing by zero.
constexpr float kLeastDistance = 0.001f;

ALint Query(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

}  // namespace

/// Samples that the mixer holds.
class VoiceBuffer {
public:
    VoiceBuffer(std::shared_ptr<Mixer> mixer, std::vector<float> samples, int channels, int frequency)
        : m_mixer(std::move(mixer)) {
        // One wild sample would poison the mixer's filters for good.
        for (float& sample : samples) sample = std::isnan(sample) ? 0 : Clamp(sample, -1, 1);
        m_mixer->Use();
        alGenBuffers(1, &m_id);
        alBufferData(m_id, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), frequency);
    }
    VoiceBuffer(const VoiceBuffer&) = delete;
    VoiceBuffer& operator=(const VoiceBuffer&) = delete;
    // OpenAL refuses to delete a buffer that a source still uses, so a voice has to detach it or
    // delete its source before letting go of this.
    ~VoiceBuffer() {
        m_mixer->Use();
        alDeleteBuffers(1, &m_id);
    }

    ALuint Id() const { return m_id; }
    bool BelongsTo(const Mixer& mixer) const { return m_mixer.get() == &mixer; }

private:
    std::shared_ptr<Mixer> m_mixer;
    ALuint m_id = 0;
};

std::shared_ptr<Voice> Voice::Create(std::shared_ptr<Mixer> mixer, AudioClip& clip, int firstFrame) {
    mixer->Use();
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) return nullptr;
    return std::shared_ptr<Voice>(new Voice(std::move(mixer), source, clip, firstFrame));
}

Voice::Voice(std::shared_ptr<Mixer> mixer, unsigned source, AudioClip& clip, int firstFrame)
    : m_mixer(std::move(mixer)),
      m_source(source),
      m_frames(clip.Frames()),
      m_channels(clip.Channels()),
      m_frequency(clip.Frequency()),
      m_stream(clip.OpenStream()),
      m_nextFrame(firstFrame) {
    // Positions count from the listener, as AudioSource hands them over.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (m_stream) return;

    // The clip keeps the uploaded copy for later voices. A copy made for another mixer can't be
    // used here and is replaced.
    if (!clip.m_uploaded || !clip.m_uploaded->BelongsTo(*m_mixer)) {
        clip.m_uploaded = std::make_shared<VoiceBuffer>(m_mixer, clip.m_samples, m_channels, m_frequency);
    }
    m_buffers.push_back(clip.m_uploaded);
    // Replacing the clip's old copy may have destroyed it, and its destructor makes the other
    // mixer current, so this one is chosen again.
    m_mixer->Use();
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(clip.m_uploaded->Id()));
    alSourcei(m_source, AL_SAMPLE_OFFSET, firstFrame);
}

Voice::~Voice() {
    m_mixer->Use();
    // This runs before the members are destroyed, so the buffers are free of the source when they
    // are released.
    alDeleteSources(1, &m_source);
}

void Voice::Update(const VoiceSettings& settings) {
    m_mixer->Use();
    if (m_stream) {
        Refill(settings.loop);
        m_ended = m_buffers.empty();
    } else {
        alSourcei(m_source, AL_LOOPING, settings.loop);
        // A source that has yet to play is in the initial state and not the stopped one, so a new
        // voice doesn't count as ended.
        m_ended = Query(m_source, AL_SOURCE_STATE) == AL_STOPPED && !settings.loop;
    }
    if (m_ended) return;

    Apply(settings);
    const ALint state = Query(m_source, AL_SOURCE_STATE);
    // A pitch of 0 or less pauses the source, which matches the clock in AudioSource::Advance
    // standing still.
    const bool held = settings.paused || settings.pitch <= 0;
    if (held && state == AL_PLAYING) alSourcePause(m_source);
    // Besides a new or paused source, this restarts a stream that ran dry and has been refilled.
    if (!held && state != AL_PLAYING) alSourcePlay(m_source);
}

void Voice::Apply(const VoiceSettings& settings) const {
    const bool spatial = settings.spatialBlend > 0 && IsFinite(settings.position);
    const Vector3 position = spatial ? settings.position : Vector3::Zero();
    const float minDistance = std::max(settings.minDistance, kLeastDistance);

    alSourcef(m_source, AL_GAIN, settings.volume);
    alSourcef(m_source, AL_PITCH, Clamp(settings.pitch, 0, kMaxPitch));
    // Set outright because by default the library places mono sounds only; this way a stereo clip
    // is placed too, and a sound without blend isn't.
    alSourcei(m_source, AL_SOURCE_SPATIALIZE_SOFT, spatial);
    // OpenAL is right-handed.
    alSource3f(m_source, AL_POSITION, position.x, position.y, -position.z);
    alSourcei(m_source, AL_DISTANCE_MODEL,
              settings.linearRolloff ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    // The blend weakens the fade with distance: at distance 5 with a least distance of 1, the
    // logarithmic gain is 1 / (1 + 4) = 0.2 for a blend of 1, and 1 / (1 + 2), about 0.33, for
    // 0.5.
    alSourcef(m_source, AL_ROLLOFF_FACTOR, settings.spatialBlend);
    alSourcef(m_source, AL_REFERENCE_DISTANCE, minDistance);
    // The greatest distance stays above the least, whose difference the linear formula divides by:
    // a least of 10 with a greatest of 5 gives 10.001.
    alSourcef(m_source, AL_MAX_DISTANCE, std::max(settings.maxDistance, minDistance + kLeastDistance));
}

void Voice::Refill(bool loop) {
    for (int played = Query(m_source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // OpenAL unqueues the oldest buffer first, which is the front here. It must be unqueued
        // before this releases it.
        m_buffers.erase(m_buffers.begin());
    }
    // A source that ran dry would count whatever is queued next as played already.
    if (m_buffers.empty()) alSourceRewind(m_source);
    while (std::ssize(m_buffers) < kPiecesAhead && QueueNextPiece(loop)) {
    }
}

// Gives false when a clip that doesn't loop has no frames left. A piece stops at the clip's end:
// 10000 frames at 44100 make pieces of 5512 and 4488 frames, and a loop then begins a new piece at
// frame 0.
bool Voice::QueueNextPiece(bool loop) {
    if (m_nextFrame >= m_frames) {
        if (!loop) return false;
        m_nextFrame = 0;
        m_mustSeek = true;
    }
    // Reads follow on from each other, so the stream is moved only after a jump.
    if (std::exchange(m_mustSeek, false)) m_stream->Seek(m_nextFrame);

    // What a damaged file fails to give stays silent.
    const int frames = std::min(m_frames - m_nextFrame, m_frequency / kPiecesPerSecond);
    std::vector<float> samples(frames * m_channels);
    m_stream->Read(samples);
    // Moves on by the whole piece and not by what Read gave, so that a damaged file keeps its
    // length and still reaches its end.
    m_nextFrame += frames;

    m_buffers.push_back(std::make_shared<VoiceBuffer>(m_mixer, std::move(samples), m_channels, m_frequency));
    const ALuint buffer = m_buffers.back()->Id();
    alSourceQueueBuffers(m_source, 1, &buffer);
    return true;
}

}  // namespace rivod::engine
