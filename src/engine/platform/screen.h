#pragma once

#include "base/delegate.h"
#include "engine/math/math.h"

namespace rivod::engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    bool operator==(const Resolution&) const = default;
};

/// The size of the picture that cameras draw and touches are measured in. It needs no window.
class Screen {
public:
    static constexpr int kMaxSize = 8192;

    static int Width() { return CurrentResolution().width; }
    static int Height() { return CurrentResolution().height; }
    static Vector2 Size();
    static Resolution CurrentResolution();
    /// Draws at this size from now on; the window shows the picture scaled. A size out of range is logged and ignored.
    static void SetResolution(int width, int height);

    /// The size of the display itself, which is the window's when there is one. 1334 x 750 until set.
    static Resolution NativeResolution();
    /// The resolution follows, keeping its share of the native size. A size out of range is logged and ignored.
    static void SetNativeResolution(int width, int height);

    /// Called after the resolution has changed.
    static base::Action<>& Resized();
};

}  // namespace rivod::engine
