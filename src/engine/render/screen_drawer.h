#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera_drawer.h"

namespace rivod::engine {

/// The service that draws a frame's cameras. The screen is a render texture of the screen's resolution, which is
/// copied to the window at the end of the frame.
class ScreenDrawer {
public:
    void DrawFrame();
    void Present();
    /// Draws one camera outside the frame's order.
    void DrawNow(Camera& camera);

    /// The screen, to draw into. Both need an open window.
    std::shared_ptr<RenderTexture> Picture();
    /// The screen, to read: a picture that was skipped or lost is drawn first.
    const RenderTexture& FinishedPicture();

    void SetOnDemand(bool onDemand) { m_onDemand = onDemand; }
    int DrawCalls() const { return m_drawCalls; }
    CameraDrawer& Cameras() { return m_cameraDrawer; }

private:
    void ListCameras();
    void DrawScreen(bool rasterise);

    CameraDrawer m_cameraDrawer;
    std::vector<Handle<Camera>> m_cameras;
    std::shared_ptr<RenderTexture> m_picture;
    bool m_pictureStale = true;
    bool m_drawing = false;
    bool m_onDemand = false;
    int m_drawCalls = 0;
};

}  // namespace rivod::engine
