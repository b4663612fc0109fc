#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl/painter.h"

namespace rivod::engine {

class Projector;

/// Takes one camera through its callbacks, culling, sorting, drawing and image effects. Callbacks may draw other
/// cameras, so none runs between filling the queue and drawing it.
class CameraDrawer {
public:
    /// Without a target, everything is done but the rasterising.
    void Draw(Camera& camera, RenderTexture* target);
    void DrawOverlay(RenderTexture* target);
    /// Pass -1 is every pass.
    void Blit(const Texture& source, const RenderTexture& destination, const gl::PixelArea& area,
              const Material& material, int pass);

    int DrawCalls() const { return m_drawCalls; }
    void ResetDrawCalls() { m_drawCalls = 0; }

private:
    /// A renderer's run of entries in the queue.
    struct Receiver {
        Bounds bounds;
        std::size_t begin;
        std::size_t end;
    };

    void DrawWithCallbacks(Camera& camera, RenderTexture* target);
    void DrawWithEffects(Camera& camera, RenderTexture& target, const gl::PixelArea& area);
    void DrawScene(const Camera& camera, const RenderTexture* target, const gl::PixelArea& area);

    void Collect(const Camera& camera);
    void CollectSky(const Camera& camera);
    void CollectProjector(Projector& projector);
    void DrawQueued(gl::Painter* painter, const Shader* replacement = nullptr, std::string_view tag = {});

    DrawQueue m_queue;
    std::vector<Receiver> m_receivers;
    std::vector<const Camera*> m_busyCameras;
    gl::EffectInput m_effectInput;
    int m_drawCalls = 0;
};

}  // namespace rivod::engine
