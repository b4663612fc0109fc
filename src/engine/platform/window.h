#pragma once

#include <string>

#include "engine/math/math.h"

namespace rivod::engine {

struct WindowOptions {
    std::string title = "RIVod";
    int width = 1334;
    int height = 750;
    /// Draws without showing anything, as also happens where there is no display.
    bool offScreen = false;
};

/// The one SDL window and its OpenGL ES 3.0 context; both last as long as the runtime. Until it is opened, cameras
/// cull, sort and count as usual but touch no GL, and every read-back is transparent black.
class Window {
public:
    /// Sets the screen's native resolution too. Throws Error, saying why, when no GL context can be had.
    static void Open(const WindowOptions& options = {});
    static bool IsOpen();
    static bool IsOffScreen();

    /// For the event pump: the user has changed the window's size.
    static void HandleResize();
    /// From SDL's window coordinates (origin at the upper left) to screen pixels (origin at the lower left).
    static Vector2 ToScreen(Vector2 windowPoint);
    static Vector2 FromScreen(Vector2 screenPoint);
    /// In the units of ToScreen's argument.
    static Vector2 Size();
    /// Where the picture lies in the window, in pixels: as large as its shape allows, and centred.
    static Rect PictureArea();

    /// Shows what was drawn into the window's own framebuffer.
    static void Swap();
    /// The name of the graphics device; empty without a window.
    static std::string GraphicsName();
};

}  // namespace rivod::engine
