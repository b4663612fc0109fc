#pragma once

#include <span>
#include <vector>

#include "engine/core/runtime.h"

namespace rivod::engine {

class Camera;
class DrawSource;
class Light;
class Projector;
class Renderer;

/// The service that lists what takes part in drawing. Components enter themselves while they are enabled, and its
/// first use puts drawing into the frame.
class RenderWorld {
public:
    RenderWorld();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// In no order.
    std::span<Renderer* const> Renderers() const { return m_renderers; }

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Projector*> projectors;
    std::vector<DrawSource*> sources;

private:
    std::vector<Renderer*> m_renderers;
};

}  // namespace rivod::engine
