/*
 * Draws the cameras of a frame into textures or into the screen's picture, then copies that
 * picture to the window. DrawFrame lists the cameras in order, draws those with a target texture,
 * then the screen's. When the picture is skipped it is marked stale, and FinishedPicture draws it
 * once somebody reads it.
 */
#include "engine/render/screen_drawer.h"

#include "base/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"

namespace rivod::engine {
namespace {

constexpr int kScreenDepthBits = 24;

bool IsRunning(Handle<Camera> camera) {
    return camera && camera->IsActiveAndEnabled();
}

}  // namespace

void ScreenDrawer::DrawFrame() {
    m_drawing = true;
    m_cameraDrawer.ResetDrawCalls();
    ListCameras();
    for (const Handle<Camera> camera : m_cameras) {
        // Texture cameras go first, so the screen's cameras can show this frame's result. The
        // handle is checked again here because drawing one camera may disable or destroy another.
        if (IsRunning(camera) && camera->TargetTexture()) base::Guarded([&] { DrawNow(*camera); });
    }
    DrawScreen(Window::IsOpen() && !m_onDemand);
    m_drawCalls = m_cameraDrawer.DrawCalls();
    m_drawing = false;
}

void ScreenDrawer::ListCameras() {
    const std::vector<Camera*>& cameras = Service<RenderWorld>().cameras;
    m_cameras.assign(cameras.begin(), cameras.end());
    std::ranges::sort(m_cameras, &Camera::DrawsBefore);
}

void ScreenDrawer::DrawScreen(bool rasterise) {
    const std::shared_ptr<RenderTexture> picture = rasterise ? Picture() : nullptr;
    if (picture) {
        picture->Target().BeginDrawing(picture->Target().WholeArea());
        gl::Framebuffer::Clear(Color::Black(), true);
    }
    // Has to follow Picture(), which marks a newly made picture stale.
    m_pictureStale = !rasterise;
    for (const Handle<Camera> camera : m_cameras) {
        if (!IsRunning(camera) || camera->TargetTexture()) continue;
        base::Guarded([&] { m_cameraDrawer.Draw(*camera, picture.get()); });
    }
    base::Guarded([&] { m_cameraDrawer.DrawOverlay(picture.get()); });
}

void ScreenDrawer::DrawNow(Camera& camera) {
    std::shared_ptr<RenderTexture> target = camera.TargetTexture();
    if (target && target->IsDestroyed()) return;
    // Without a window there is nothing to draw into, so even a camera with its own texture is
    // drawn with a null target.
    if (!Window::IsOpen()) {
        target = nullptr;
    } else if (!target) {
        target = Picture();
    }
    m_cameraDrawer.Draw(camera, target.get());
}

void ScreenDrawer::Present() {
    if (!Window::IsOpen() || Window::IsOffScreen() || !m_picture) return;
    m_picture->Target().CopyToWindow(gl::PixelArea::Within(Window::PictureArea(), Screen::kMaxSize, Screen::kMaxSize));
    Window::Swap();
}

std::shared_ptr<RenderTexture> ScreenDrawer::Picture() {
    // Off is 0, but a render texture has at least 1 sample. Without this the comparison below
    // would fail each time and make a new picture on every call.
    const int samples = std::max(Quality::AntiAliasing(), 1);
    if (!m_picture || m_picture->Width() != Screen::Width() || m_picture->Height() != Screen::Height() ||
        m_picture->Samples() != samples) {
        m_picture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), kScreenDepthBits,
                                                    RenderTextureFormat::ARGB32, samples);
        m_pictureStale = true;
    }
    return m_picture;
}

const RenderTexture& ScreenDrawer::FinishedPicture() {
    // Comes before the check, since a change of resolution or samples makes a new, stale picture.
    Picture();
    // A read in the middle of drawing gets what is there so far, instead of starting the drawing
    // again inside itself.
    if (m_pictureStale && !m_drawing) {
        m_drawing = true;
        ListCameras();
        DrawScreen(true);
        m_drawing = false;
    }
    return *m_picture;
}

}  // namespace rivod::engine
