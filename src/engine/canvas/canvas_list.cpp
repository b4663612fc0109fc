#include "engine/canvas/canvas_list.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_updater.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace rivod::engine {
namespace {

/// The root's id and the sibling indices from there down, which compare as the tree is walked.
std::vector<int> TreePath(const Canvas& canvas) {
    std::vector<int> path;
    const SceneObject* object = canvas.Object().Get();
    for (; object->ParentView(); object = object->ParentView()) path.push_back(object->GetTransform()->SiblingIndex());
    path.push_back(object->InstanceId());
    std::ranges::reverse(path);
    return path;
}

bool IsSeenBy(const Canvas& root, const Camera& camera) {
    if (!camera.CullingMask().Contains(root.Object()->Layer())) return false;
    return root.GetRenderMode() == RenderMode::WorldSpace ||
           (root.GetRenderMode() == RenderMode::ScreenSpaceCamera && root.WorldCamera() == &camera);
}

}  // namespace

CanvasList::CanvasList() {
    DrawSource::Add(*this);
    // So that a frame's pointers and scripts find the rectangles of this frame's screen.
    Runtime::Current().AddSystem(Phase::Input, [this] { Fit(); });
}

void CanvasList::Add(Handle<Canvas> canvas) {
    Service<CanvasUpdater>();
    m_canvases.push_back(canvas);
}

void CanvasList::Remove(Handle<Canvas> canvas) {
    std::erase(m_canvases, canvas);
}

void CanvasList::TreeChangedBelow(const SceneObject& object) {
    for (const Handle<Canvas> canvas : m_canvases) {
        if (canvas->GetTransform()->IsChildOf(object.GetTransform())) canvas->m_batcher->MarkTreeChanged();
    }
}

void CanvasList::Fit() {
    // Fitting runs listeners, which may switch canvases on and off.
    for (std::size_t i = 0; i < m_canvases.size(); ++i) base::Guarded([&] { m_canvases[i]->Fit(); });
}

void CanvasList::UpdateBatches() {
    bool reordered = false;
    for (const Handle<Canvas> canvas : m_canvases) base::Guarded([&] { reordered |= canvas->m_batcher->Update(); });
    if (reordered) SortByTree();
}

void CanvasList::SortByTree() {
    std::map<std::vector<int>, std::vector<Handle<Canvas>>> sorted;
    for (const Handle<Canvas> canvas : m_canvases) sorted[TreePath(*canvas)].push_back(canvas);
    m_canvases.clear();
    for (const auto& [path, canvases] : sorted) m_canvases.insert(m_canvases.end(), canvases.begin(), canvases.end());
}

void CanvasList::PrepareDraws(Camera&) {
    Service<CanvasUpdater>().CatchUp();
}

void CanvasList::CollectDraws(const Camera& camera, DrawQueue& queue) {
    for (const Handle<Canvas> canvas : m_canvases) {
        if (canvas->m_batcher->BatchCount() > 0 && IsSeenBy(*canvas->Root(), camera)) canvas->m_batcher->Submit(queue);
    }
}

void CanvasList::CollectOverlay(DrawQueue& queue) {
    for (const Handle<Canvas> canvas : m_canvases) {
        if (canvas->m_batcher->BatchCount() > 0 && canvas->IsOverlay()) canvas->m_batcher->Submit(queue);
    }
}

}  // namespace rivod::engine
