/*
 * Manages textures that can be drawn into, and a pool that lends out temporary ones. A texture
 * begins as a size and a memory charge; Target() makes its framebuffer on first use, and again
 * after Release() or once the old one is unusable. If HostMemory::Charges() holds at construction,
 * a reservation stands in for the framebuffer until that exists.
 */
#include "engine/render/render_texture.h"

#include "base/log.h"
#include "engine/core/time.h"
#include "engine/render/gl/framebuffer.h"

namespace rivod::engine {
namespace {

constexpr int kMaxSamples = 8;

struct ActiveTexture {
    std::shared_ptr<RenderTexture> texture;
};

/// Keeps temporaries until they have gone unused for a while.
class TemporaryPool {
public:
    TemporaryPool() {
        Runtime::Current().AddSystem(Phase::Present, [this] { DropUnused(); });
    }

    std::shared_ptr<RenderTexture> Take(int width, int height, int depthBits, RenderTextureFormat format, int samples) {
        const Key key{width, height, depthBits, format, samples};
        // A use count of 1 means that only the pool still holds the texture, so it is free to
        // lend. The key has to match in full, down to depth bits and samples.
        auto entry = std::ranges::find_if(m_entries, [&](const Entry& candidate) {
            return candidate.key == key && candidate.texture.use_count() == 1 && IsAlive(candidate.texture);
        });
        if (entry == m_entries.end()) {
            entry = m_entries.insert(entry,
                                     {key, std::make_shared<RenderTexture>(width, height, depthBits, format, samples)});
        }
        entry->lastUse = Time::FrameCount();
        // An earlier borrower may have changed the filter or wrap mode, so both are set on each
        // take.
        entry->texture->SetFilter(FilterMode::Bilinear);
        entry->texture->SetWrap(TextureWrapMode::Clamp);
        return entry->texture;
    }

private:
    static constexpr int kKeptFrames = 15;

    using Key = std::tuple<int, int, int, RenderTextureFormat, int>;
    struct Entry {
        Key key;
        std::shared_ptr<RenderTexture> texture;
        int lastUse = 0;
    };

    void DropUnused() {
        // Age counts from the last Take, not from when the texture was let go: taken at frame 100,
        // it is dropped at frame 116. Whoever still holds it keeps it alive, but it no longer
        // returns to the pool.
        std::erase_if(m_entries, [](const Entry& entry) { return Time::FrameCount() - entry.lastUse > kKeptFrames; });
    }

    std::vector<Entry> m_entries;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format, int samples)
    : m_depthBits(depthBits), m_format(format), m_samples(Clamp(samples, 1, kMaxSamples)) {
    SetSize(Clamp(width, 1, kMaxSize), Clamp(height, 1, kMaxSize));
    if (Width() != width || Height() != height) base::LogError("A render texture can't be {0} x {1}", width, height);
    // Charged and admitted before the device makes them, when the texture is first drawn into.
    if (HostMemory::Charges()) {
        ProcessMemory::Reservation admitted = ProcessMemory::Admit(DeviceBytes());
        ChargeFor(DeviceBytes());
        m_deviceToMake = std::move(admitted);
        m_forScript = true;
    } else {
        ChargeFor(DeviceBytes());
    }
}

std::size_t RenderTexture::DeviceBytes() const {
    // Its colour and its depth with stencil, resolved, and once more for each sample when it has several; the
    // software renderer keeps them in memory.
    const std::size_t layer = Texture::DeviceBytes(Width(), Height(), 4);
    // With depth and 4 samples this gives 2 layers resolved plus 4 x 2, so 10 layers; without
    // depth and with one sample it is 1.
    const std::size_t resolved = layer * (m_depthBits > 0 ? 2 : 1);
    return resolved + (m_samples > 1 ? static_cast<std::size_t>(m_samples) * resolved : 0);
}

// Defined here because the header only declares gl::Framebuffer, and the unique_ptr needs the full
// type to delete it.
RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Temporary(int width, int height, int depthBits,
                                                        RenderTextureFormat format, int samples) {
    return Service<TemporaryPool>().Take(width, height, depthBits, format, samples);
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    const std::shared_ptr<RenderTexture>& texture = Service<ActiveTexture>().texture;
    // A destroyed texture left in the slot reads as null, which means the screen.
    return IsAlive(texture) ? texture : nullptr;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    Service<ActiveTexture>().texture = std::move(texture);
}

void RenderTexture::OnDestroy() {
    m_target.reset();
    m_deviceToMake = {};
}

void RenderTexture::Release() {
    // Without a framebuffer there is nothing to free, and a script's reservation from before still
    // stands, so none is added.
    if (!std::exchange(m_target, nullptr) || !m_forScript) return;
    // The next draw makes them again. Letting go is never refused.
    const ProcessMemory::ScriptCall quiet(false);
    m_deviceToMake = ProcessMemory::Admit(DeviceBytes());
}

std::shared_ptr<Texture2D> RenderTexture::ReadBack() const {
    auto copy = std::make_shared<Texture2D>(Width(), Height());
    // A texture that has no usable framebuffer has no picture, so the copy is returned without any
    // pixels written to it.
    if (gl::IsUsable(m_target)) {
        const std::vector<Color32> pixels = m_target->Read(m_target->WholeArea());
        copy->Write(0, 0, Width(), Height(),
                    {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});
    }
    return copy;
}

gl::TextureObject& RenderTexture::OnDevice() const {
    return Target().ColorTexture();
}

gl::Framebuffer& RenderTexture::Target() const {
    if (!gl::IsUsable(m_target)) {
        m_target = std::make_unique<gl::Framebuffer>(*this);
        // Given up only once the framebuffer exists; if making it throws, the reservation is kept.
        m_deviceToMake = {};
    }
    return *m_target;
}

}  // namespace rivod::engine
