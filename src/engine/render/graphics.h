#pragma once

#include <memory>

namespace rivod::engine {

class Camera;
class Material;
class RenderTexture;
class Texture;
class Texture2D;

/// The picture as a whole.
class Graphics {
public:
    /// Draws `source` over all of `destination` (null is the screen), as the material's "_MainTex". Without a
    /// material it is copied; pass -1 is every pass in turn. A pass that does not exist is logged.
    static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);

    /// Has the camera draw once into `target`, and leaves it the target that it had.
    static void RenderInto(Camera& camera, std::shared_ptr<RenderTexture> target);

    /// The screen as last drawn, opaque, at the screen's resolution. EncodePng() makes a file of it.
    static std::shared_ptr<Texture2D> CaptureScreen();

    /// While set, a frame's screen cameras do everything but rasterise, and the screen is drawn (callbacks and all)
    /// only when it is read. Render textures are drawn as usual.
    static void SetDrawOnDemand(bool onDemand);

    /// The draw calls of the cameras in the last frame, counted also where nothing is rasterised.
    static int DrawCalls();
};

}  // namespace rivod::engine
