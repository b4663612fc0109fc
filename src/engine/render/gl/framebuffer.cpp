/*
 * Makes the GL framebuffers behind a render texture and moves pictures out of them. Draws go into
 * the multisampled buffers if there are any, else straight into the textures. BeginDrawing marks
 * the sampled buffers as unresolved, and whatever reads the picture later resolves the part it
 * needs first.
 */
#include "engine/render/gl/framebuffer.h"

#include <GLES3/gl3.h>

#include "base/log.h"

namespace rivod::engine::gl {
namespace {

GLenum InternalFormat(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::RGB565: return GL_RGB565;
        case RenderTextureFormat::ARGB4444: return GL_RGBA4;
        case RenderTextureFormat::ARGB1555: return GL_RGB5_A1;
        default: return GL_RGBA8;
    }
}

/// A render texture may be made or resolved in the middle of drawing into another, when a material first samples it.
class Interruption {
public:
    // Clears and blits obey the scissor rectangle, which would confine them to the area being
    // drawn.
    Interruption() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previous);
        glDisable(GL_SCISSOR_TEST);
    }
    ~Interruption() {
        // This sets the read binding as well, not only the draw binding that was saved.
        glBindFramebuffer(GL_FRAMEBUFFER, m_previous);
        glEnable(GL_SCISSOR_TEST);
    }

private:
    GLint m_previous = 0;
};

}  // namespace

PixelArea PixelArea::Within(Rect rect, int width, int height) {
    const int left = Clamp(RoundToInt(rect.XMin()), 0, width);
    const int bottom = Clamp(RoundToInt(rect.YMin()), 0, height);
    // The far edges are clamped from the near ones up, so no size is negative. In a width of 40, a
    // rect from -10 to 50 gives x 0 and width 40, and one from 50 to 60 gives x 40 and width 0.
    return {left, bottom, Clamp(RoundToInt(rect.XMax()), left, width) - left,
            Clamp(RoundToInt(rect.YMax()), bottom, height) - bottom};
}

Framebuffer::Framebuffer(const RenderTexture& description)
    : m_width(description.Width()),
      m_height(description.Height()),
      m_color(m_width, m_height, InternalFormat(description.Format())) {
    const Interruption interruption;
    // GL starts with dithering on, which can alter colours written to the 16-bit formats.
    glDisable(GL_DITHER);
    glGenFramebuffers(1, &m_resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color.Name(), 0);
    if (description.DepthBits() > 0) {
        m_depth.emplace(m_width, m_height, GL_DEPTH24_STENCIL8);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_depth->Name(), 0);
    }
    // Gives the textures a known content, in case they are sampled before anything is drawn.
    Clear(Color::Clear(), true);
    if (description.Samples() > 1) AddSampleBuffers(description.Samples(), InternalFormat(description.Format()));
    // Checks the framebuffer bound last, which is the sampled one if it was made. A failure is
    // only logged.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        base::LogError("The graphics device can't draw into a {0} texture of {1} x {2}", NameOf(description.Format()),
                       m_width, m_height);
    }
}

void Framebuffer::AddSampleBuffers(int samples, unsigned colorFormat) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glGenFramebuffers(1, &m_sampled);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sampled);
    glGenRenderbuffers(m_sampleBuffers.size(), m_sampleBuffers.data());
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        // Asking for 8 samples where the device allows 4 gives 4.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, most), format, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // GL ES resolves samples only between equal formats, so each buffer takes the format of its
    // texture.
    attach(m_sampleBuffers[0], colorFormat, GL_COLOR_ATTACHMENT0);
    if (m_depth) attach(m_sampleBuffers[1], GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    Clear(Color::Clear(), true);
}

Framebuffer::~Framebuffer() {
    if (IsLost()) return;
    glDeleteFramebuffers(1, &m_resolved);
    // GL ignores the name 0, so this needs no check when there are no sample buffers.
    glDeleteFramebuffers(1, &m_sampled);
    glDeleteRenderbuffers(m_sampleBuffers.size(), m_sampleBuffers.data());
}

void Framebuffer::BeginDrawing(const PixelArea& area) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_sampled ? m_sampled : m_resolved);
    glViewport(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    // Marked once at the start, as later draws don't pass through here. Stencil is left out
    // because it is never resolved.
    if (m_sampled) m_unresolved = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
}

void Framebuffer::Clear(std::optional<Color> color, bool depth) {
    // glClear obeys the write masks, and the last draw may have left them closed.
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color->r, color->g, color->b, color->a);
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
    }
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void Framebuffer::Resolve(unsigned buffers) {
    // Without sample buffers no bit is ever set, so this returns here.
    if (!(m_unresolved & buffers)) return;
    m_unresolved &= ~buffers;
    const Interruption interruption;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved);
    // A resolve needs equal rectangles on both sides, and depth can be copied only with
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, buffers, GL_NEAREST);
}

TextureObject& Framebuffer::ColorTexture() {
    Resolve(GL_COLOR_BUFFER_BIT);
    return m_color;
}

TextureObject* Framebuffer::DepthTexture() {
    if (!m_depth) return nullptr;
    Resolve(GL_DEPTH_BUFFER_BIT);
    return &*m_depth;
}

std::vector<Color32> Framebuffer::Read(const PixelArea& area) {
    Resolve(GL_COLOR_BUFFER_BIT);
    std::vector<Color32> pixels(static_cast<std::size_t>(area.width) * area.height);
    // GL can't read pixels from a multisampled framebuffer, hence the resolved one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolved);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void Framebuffer::CopyToWindow(const PixelArea& area) {
    Resolve(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolved);
    // The black must reach the whole window, beyond the last drawing area. The test stays off
    // until BeginDrawing turns it on again.
    glDisable(GL_SCISSOR_TEST);
    Clear(Color::Black(), false);
    glBlitFramebuffer(0, 0, m_width, m_height, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The cameras leave any alpha behind, and a compositor would show the desktop through it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    // Uses the clear colour that Clear set above, now for alpha alone.
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace rivod::engine::gl
