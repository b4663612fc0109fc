/*
 * Wraps an OpenAL device and context, either the system's default device or a loopback device that
 * renders into memory. Both ways go through Adopt, which gives a Mixer only if a context was made.
 * OpenAL calls act on the current context, so code that makes them calls Use first.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace rivod::engine {

struct Mixer::Device {
    Device(ALCdevice* opened, const ALCint* attributes)
        : handle(opened), context(opened ? alcCreateContext(opened, attributes) : nullptr) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        // The order matters: a context must not be current when it is destroyed, and a device
        // closes only after its contexts are gone.
        if (context && alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (handle) alcCloseDevice(handle);
    }

    ALCdevice* handle;
    ALCcontext* context;
};

std::shared_ptr<Mixer> Mixer::OpenDevice() {
    return Adopt(std::make_unique<Device>(alcOpenDevice(nullptr), nullptr), false);
}

std::shared_ptr<Mixer> Mixer::OpenLoopback(int frequency) {
    // clang-format off
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency,
                                 0};
    // clang-format on
    return Adopt(std::make_unique<Device>(alcLoopbackOpenDeviceSOFT(nullptr), attributes), true);
}

std::shared_ptr<Mixer> Mixer::Adopt(std::unique_ptr<Device> device, bool loopback) {
    // The context is null if either the device or the context failed; the Device then closes
    // whatever did open.
    return device->context ? std::shared_ptr<Mixer>(new Mixer(std::move(device), loopback)) : nullptr;
}

Mixer::Mixer(std::unique_ptr<Device> device, bool loopback) : m_device(std::move(device)), m_loopback(loopback) {
    Use();
    // Lets each source follow its own distance model, which Voice::Apply sets, instead of one for
    // the whole context.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
}

// Defined here because unique_ptr needs the complete Device to delete it, and the header only
// declares it.
Mixer::~Mixer() = default;

void Mixer::Use() const {
    if (alcGetCurrentContext() != m_device->context) alcMakeContextCurrent(m_device->context);
}

void Mixer::SetVolume(float volume) const {
    Use();
    alListenerf(AL_GAIN, volume);
}

void Mixer::Render(std::span<float> stereoSamples) const {
    // The library counts in stereo frames, so 200 floats are 100 frames.
    alcRenderSamplesSOFT(m_device->handle, stereoSamples.data(), static_cast<ALCsizei>(stereoSamples.size() / 2));
}

}  // namespace rivod::engine
