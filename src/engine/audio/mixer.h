#pragma once

#include <memory>
#include <span>

namespace rivod::engine {

/// An OpenAL device and its context. Voices and their buffers share it, so that it closes after the last of them.
class Mixer {
public:
    /// Null when there is no sound device.
    static std::shared_ptr<Mixer> OpenDevice();
    /// Stereo, into memory. Null when the library can't.
    static std::shared_ptr<Mixer> OpenLoopback(int frequency);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    /// Makes the calls that follow act on this one.
    void Use() const;
    void SetVolume(float volume) const;

    bool IsLoopback() const { return m_loopback; }
    /// Of a loopback mixer only.
    void Render(std::span<float> stereoSamples) const;

private:
    struct Device;

    Mixer(std::unique_ptr<Device> device, bool loopback);
    static std::shared_ptr<Mixer> Adopt(std::unique_ptr<Device> device, bool loopback);

    std::unique_ptr<Device> m_device;
    bool m_loopback;
};

}  // namespace rivod::engine
