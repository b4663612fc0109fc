#pragma once

#include <unordered_set>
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
    /// Tells the canvases on the object and below it that what they inherit has changed, by the time that any
    /// canvas's order is next read: the objects that changed meanwhile are settled in one walk of the canvases' paths
    /// to their roots, so that waking any number of canvases at once costs about what the tree holds.
    void TreeChangedBelow(const SceneObject& object);
    /// Settles what TreeChangedBelow was told. Cheap when it was told nothing.
    void SettleTreeChanges() {
        if (!m_changedBelow.empty()) [[unlikely]]
            MarkChangedBelow();
    }

    void Fit();
    void UpdateBatches();

private:
    void PrepareDraws(Camera& camera) override;
    void CollectDraws(const Camera& camera, DrawQueue& queue) override;
    void CollectOverlay(DrawQueue& queue) override;
    void SortByTree();
    void MarkChangedBelow();
    /// Drops the canvases that have left since the last time: one pass, however many left together.
    void Compact();

    /// In tree order after UpdateBatches, which settles ties between canvases of one layer and order.
    std::vector<Handle<Canvas>> m_canvases;
    /// Canvases that have left but are still in the list until the next Compact.
    std::unordered_set<Handle<Canvas>> m_leaving;
    /// What the list holds.
    std::unordered_set<Handle<Canvas>> m_listed;
    /// The objects that TreeChangedBelow was told of since the last settling, each once.
    std::vector<Handle<SceneObject>> m_changedBelow;
    std::unordered_set<int> m_changedIds;
};

}  // namespace rivod::engine
