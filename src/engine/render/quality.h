#pragma once

namespace rivod::engine {

/// Engine-wide settings that trade looks for speed. They act from the next draw. The resolution is Screen's.
class Quality {
public:
    /// Samples per pixel of the screen; 0 is off.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);

    /// How many times loaded pictures are halved on the graphics device; 0 is their full size.
    static int TextureLimit();
    static void SetTextureLimit(int halvings);

    /// Passes with a higher "lod" are left out, and shader code sees the value as LOD. Unlimited until set.
    static int MaximumShaderLod();
    static void SetMaximumShaderLod(int lod);
};

}  // namespace rivod::engine
