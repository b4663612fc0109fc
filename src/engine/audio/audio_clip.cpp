#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/assets/asset_kind.h"
#include "engine/audio/sample_stream.h"

namespace rivod::engine {

namespace {

constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;
/// A longer file is decoded as it plays.
constexpr int kMaxDecodedSeconds = 8;
constexpr int kMaxHeldFrames = 1 << 24;

void CheckFormat(std::int64_t frames, int maxFrames, int channels, int frequency) {
    if (channels != 1 && channels != 2) throw base::Error("a sound has 1 or 2 channels, not {0}", channels);
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        throw base::Error("a sound can't have a frequency of {0} Hz", frequency);
    }
    if (frames < 1 || frames > maxFrames) throw base::Error("a sound can't be {0} frames long", frames);
}

class CallbackStream final : public SampleStream {
public:
    CallbackStream(AudioClip::ReaderCallback reader, AudioClip::SetPositionCallback setPosition, int channels)
        : m_reader(std::move(reader)), m_setPosition(std::move(setPosition)), m_channels(channels) {}

    void Seek(int frame) override { m_setPosition(frame); }

    int Read(std::span<float> samples) override {
        const auto filled = std::make_shared<std::vector<float>>(samples.size());
        m_reader(filled);
        filled->resize(samples.size());
        std::ranges::copy(*filled, samples.begin());
        return static_cast<int>(samples.size()) / m_channels;
    }

private:
    AudioClip::ReaderCallback m_reader;
    AudioClip::SetPositionCallback m_setPosition;
    int m_channels;
};

/// The device's copy of the samples, and the clamped copy that it is made from.
constexpr std::size_t kDeviceCopies = 2;

std::size_t SampleBytes(std::int64_t frames, int channels) {
    return sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
}

std::vector<std::shared_ptr<Asset>> LoadSound(const AssetSource& source) {
    return {AudioClip::FromFile(std::string(source.bytes))};
}

}  // namespace

RIVOD_ASSET_KIND("AudioClip", {".ogg", ".wav"}, &LoadSound, nullptr, &AudioClip::DeclaredByFile);

std::size_t AudioClip::DeclaredByFile(const std::string& bytes) {
    // The header is read in place.
    const SoundFile file(std::shared_ptr<const std::string>(std::shared_ptr<void>(), &bytes));
    CheckFormat(file.Frames(), std::numeric_limits<int>::max(), file.Channels(), file.Frequency());
    const bool decoded = static_cast<double>(file.Frames()) / file.Frequency() <= kMaxDecodedSeconds;
    return bytes.size() + (decoded ? (1 + kDeviceCopies) * SampleBytes(file.Frames(), file.Channels()) : 0);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string bytes) {
    const auto shared = std::make_shared<const std::string>(std::move(bytes));
    SoundFile file(shared);
    CheckFormat(file.Frames(), std::numeric_limits<int>::max(), file.Channels(), file.Frequency());

    const auto clip = std::make_shared<AudioClip>();
    clip->m_frames = static_cast<int>(file.Frames());
    clip->m_channels = file.Channels();
    clip->m_frequency = file.Frequency();
    if (clip->Length() > kMaxDecodedSeconds) {
        clip->m_file = shared;
        return clip;
    }
    // The load that asked for the file has weighed all of it, the device's copy too; a source that plays the clip
    // counts that copy until it is made.
    clip->m_samples.resize(clip->m_frames * clip->m_channels);
    if (file.Read(clip->m_samples) < clip->m_frames) throw base::Error("the sound file is damaged");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency, bool streamed,
                                             ReaderCallback reader, SetPositionCallback setPosition) {
    CheckFormat(frames, streamed ? std::numeric_limits<int>::max() : kMaxHeldFrames, channels, frequency);
    const auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->m_frames = frames;
    clip->m_channels = channels;
    clip->m_frequency = frequency;
    if (streamed) {
        clip->m_reader = std::move(reader);
        clip->m_setPosition = std::move(setPosition);
        return clip;
    }
    // The samples, and their copy for the sound device, which is made when the clip first plays: both are weighed
    // now, and a source that plays the clip counts the copy until it is made.
    clip->ChargeFor(2 * sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const ProcessMemory::Reservation samples =
        ProcessMemory::Admit((1 + kDeviceCopies) * SampleBytes(frames, channels));
    clip->m_samples.resize(frames * channels);
    CallbackStream stream(std::move(reader), std::move(setPosition), channels);
    stream.Seek(0);
    stream.Read(clip->m_samples);
    return clip;
}

void AudioClip::OnDestroy() {
    m_frames = 0;
    m_samples = std::vector<float>();
    m_file = nullptr;
    m_reader = nullptr;
    m_setPosition = nullptr;
    m_uploaded = nullptr;
}

std::size_t AudioClip::DeviceBytes() const {
    return m_samples.empty() || m_uploaded ? 0 : kDeviceCopies * SampleBytes(m_frames, m_channels);
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
    if (!m_samples.empty()) return nullptr;
    if (m_file) return std::make_unique<SoundFile>(m_file);
    return std::make_unique<CallbackStream>(m_reader, m_setPosition, m_channels);
}

}  // namespace rivod::engine
