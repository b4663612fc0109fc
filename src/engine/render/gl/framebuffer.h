#pragma once

#include <optional>
#include <vector>

#include "engine/render/gl/texture_object.h"
#include "engine/render/render_texture.h"

namespace rivod::engine::gl {

/// A rectangle of whole pixels.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The pixels of `rect` that lie in a picture of the given size.
    static PixelArea Within(Rect rect, int width, int height);
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// What a render texture is on the device. With several samples it is drawn into buffers of its own, which are
/// resolved into the textures when those are asked for.
class Framebuffer : public Resource {
public:
    explicit Framebuffer(const RenderTexture& description);
    ~Framebuffer();

    PixelArea WholeArea() const { return {0, 0, m_width, m_height}; }
    /// Sends draws and clears to that area from now on.
    void BeginDrawing(const PixelArea& area);
    /// Depth and stencil are cleared together.
    static void Clear(std::optional<Color> color, bool depth);

    TextureObject& ColorTexture();
    /// Null without a depth buffer.
    TextureObject* DepthTexture();
    /// Four bytes a pixel, from the bottom row up.
    std::vector<Color32> Read(const PixelArea& area);
    /// Scales the picture into an area of the window, and blackens the rest.
    void CopyToWindow(const PixelArea& area);

private:
    void AddSampleBuffers(int samples, unsigned colorFormat);
    void Resolve(unsigned buffers);

    int m_width;
    int m_height;
    TextureObject m_color;
    std::optional<TextureObject> m_depth;
    unsigned m_resolved = 0;
    unsigned m_sampled = 0;
    std::array<unsigned, 2> m_sampleBuffers{};
    /// The GL bits of the buffers that were drawn into since they were last resolved.
    unsigned m_unresolved = 0;
};

}  // namespace rivod::engine::gl
