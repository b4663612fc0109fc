#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/core/asset.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {

class SampleStream;
class VoiceBuffer;

/// A sound: an Ogg or WAV file of a bundle, or samples that code supplies. A frame is one sample of each channel.
class AudioClip : public Asset {
public:
    /// Fills the array, which arrives silent, with the next interleaved samples from -1 to 1. Main thread.
    using ReaderCallback = base::Delegate<void(std::shared_ptr<std::vector<float>>), struct AudioReaderTag>;
    /// Tells the frame from which the reader is to go on.
    using SetPositionCallback = base::Delegate<void(int), struct AudioPositionTag>;

    /// Throws Error for bytes that are no mono or stereo sound. A long one stays compressed and is decoded as it plays.
    static std::shared_ptr<AudioClip> FromFile(std::string bytes);
    /// What FromFile makes of the bytes, by the file's header: a copy of the file, and for a sound that is decoded
    /// whole, its samples and what the sound device's copy of them takes as it is made.
    static std::size_t DeclaredByFile(const std::string& bytes);
    /// A streamed clip asks its reader for samples while it plays; any other asks for all of them now.
    /// Throws Error unless there are 1 or 2 channels and a sensible length and frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency, bool streamed,
                                             ReaderCallback reader, SetPositionCallback setPosition = {});

    /// In seconds; 0 once destroyed.
    float Length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }
    int Frames() const { return m_frames; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }
    /// What the sound device's copy of the samples takes, which is made when the clip first plays: 0 for a clip that
    /// is decoded as it plays or has its copy already.
    std::size_t DeviceBytes() const;

private:
    friend class Voice;

    void OnDestroy() override;
    /// Null for a clip that is held whole in m_samples.
    std::unique_ptr<SampleStream> OpenStream() const;

    int m_frames = 0;
    int m_channels = 1;
    int m_frequency = 1;
    std::vector<float> m_samples;
    std::shared_ptr<const std::string> m_file;
    ReaderCallback m_reader;
    SetPositionCallback m_setPosition;
    std::shared_ptr<VoiceBuffer> m_uploaded;
};

}  // namespace rivod::engine
