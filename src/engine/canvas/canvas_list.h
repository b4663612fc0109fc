#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/draw_queue.h"

namespace rivod::engine {

class Canvas;
class SceneObject;

/// The enabled canvases, and their way into the cameras' pictures. A service.
class CanvasList final : public DrawSource {
public:
    CanvasList();

    void Add(Handle<Canvas> canvas);
    void Remove(Handle<Canvas> canvas);
    /// Tells the canvases on the object and below it that what they inherit has changed.
    void TreeChangedBelow(const SceneObject& object);

    void Fit();
    void UpdateBatches();

private:
    void PrepareDraws(Camera& camera) override;
    void CollectDraws(const Camera& camera, DrawQueue& queue) override;
    void CollectOverlay(DrawQueue& queue) override;
    void SortByTree();

    /// In tree order after UpdateBatches, which settles ties between canvases of one layer and order.
    std::vector<Handle<Canvas>> m_canvases;
};

}  // namespace rivod::engine
