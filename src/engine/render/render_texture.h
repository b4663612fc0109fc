#pragma once

#include "engine/render/texture.h"

namespace rivod::engine {

namespace gl {
class Framebuffer;
}

enum class RenderTextureFormat { ARGB32 = 0, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6, Default = 7 };
constexpr auto EnumNames(RenderTextureFormat) {
    using enum RenderTextureFormat;
    return Names<RenderTextureFormat>(
        {{"ARGB32", ARGB32}, {"RGB565", RGB565}, {"ARGB4444", ARGB4444}, {"ARGB1555", ARGB1555}, {"Default", Default}});
}

/// A texture that cameras and blits draw into. It starts transparent black and takes device memory on first use.
class RenderTexture final : public Texture {
public:
    /// Any depth above 0 brings a stencil buffer too. A size out of range is logged and clamped.
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32,
                  int samples = 1);
    ~RenderTexture() override;

    /// From a pool, with whatever it last held. It goes back when the last holder lets go of it.
    static std::shared_ptr<RenderTexture> Temporary(int width, int height, int depthBits = 0,
                                                    RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                                    int samples = 1);

    /// What Texture2D::ReadPixels reads; null is the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    int DepthBits() const { return m_depthBits; }
    RenderTextureFormat Format() const { return m_format; }
    int Samples() const { return m_samples; }

    /// Frees the device memory, and the picture with it. The texture stays usable.
    void Release();
    /// A copy of the picture in memory.
    std::shared_ptr<Texture2D> ReadBack() const;

    gl::TextureObject& OnDevice() const override;
    /// For the drawing code. Needs an open window.
    gl::Framebuffer& Target() const;

private:
    void OnDestroy() override;
    std::size_t DeviceBytes() const;

    int m_depthBits;
    RenderTextureFormat m_format;
    int m_samples;
    mutable std::unique_ptr<gl::Framebuffer> m_target;
    /// What a script's texture was admitted for on the device, until it is first drawn into or read.
    mutable ProcessMemory::Reservation m_deviceToMake;
    bool m_forScript = false;
};

}  // namespace rivod::engine
