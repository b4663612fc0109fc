#pragma once

#include <memory>
#include <span>
#include <string>

namespace rivod::engine {

/// Interleaved samples, read a piece at a time.
class SampleStream {
public:
    virtual ~SampleStream() = default;

    virtual void Seek(int frame) = 0;
    /// Gives the number of frames read, which falls short only at the end or at damage.
    virtual int Read(std::span<float> samples) = 0;
};

/// A sound file in memory, decoded by libsndfile.
class SoundFile final : public SampleStream {
public:
    /// Throws Error when the bytes are no sound.
    explicit SoundFile(std::shared_ptr<const std::string> bytes);
    ~SoundFile() override;

    std::int64_t Frames() const;
    int Channels() const;
    int Frequency() const;

    void Seek(int frame) override;
    int Read(std::span<float> samples) override;

private:
    struct Decoder;
    std::unique_ptr<Decoder> m_decoder;
};

}  // namespace rivod::engine
