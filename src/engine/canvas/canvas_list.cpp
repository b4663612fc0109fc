#include "engine/canvas/canvas_list.h"

#include <unordered_map>

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_updater.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace rivod::engine {
namespace {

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
    // One that left and came back since the last compaction is still in the list.
    m_leaving.erase(canvas);
    if (m_listed.insert(canvas).second) m_canvases.push_back(canvas);
}

void CanvasList::Remove(Handle<Canvas> canvas) {
    if (m_listed.contains(canvas)) m_leaving.insert(canvas);
}

void CanvasList::Compact() {
    if (m_leaving.empty()) return;
    std::erase_if(m_canvases, [&](const Handle<Canvas>& canvas) {
        if (!m_leaving.contains(canvas)) return false;
        m_listed.erase(canvas);
        return true;
    });
    m_leaving.clear();
}

void CanvasList::TreeChangedBelow(const SceneObject& object) {
    if (m_changedIds.insert(object.InstanceId()).second) m_changedBelow.emplace_back(const_cast<SceneObject*>(&object));
}

void CanvasList::MarkChangedBelow() {
    // It may run inside a walk of the list, so the list stays as it is.
    std::unordered_set<const SceneObject*> changed;
    for (const Handle<SceneObject>& object : m_changedBelow) {
        if (const SceneObject* found = object.Get()) changed.insert(found);
    }
    m_changedBelow.clear();
    m_changedIds.clear();
    // Whether each object on the canvases' paths lies on or below one that changed, each asked once.
    std::unordered_map<const SceneObject*, bool> below;
    std::vector<const SceneObject*> path;
    for (const Handle<Canvas> handle : m_canvases) {
        const Canvas* canvas = handle.Get();
        if (!canvas || m_leaving.contains(handle)) continue;
        path.clear();
        bool marked = false;
        for (const SceneObject* object = canvas->Object().Get(); object; object = object->ParentView()) {
            if (const auto known = below.find(object); known != below.end()) {
                marked = known->second;
                break;
            }
            path.push_back(object);
            if (changed.contains(object)) {
                marked = true;
                break;
            }
        }
        for (const SceneObject* object : path) below.emplace(object, marked);
        if (marked) canvas->m_batcher->MarkTreeChanged();
    }
}

void CanvasList::Fit() {
    Compact();
    // Fitting runs listeners, which may switch canvases on and off.
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        if (m_leaving.contains(m_canvases[i])) continue;
        base::Guarded([&] { m_canvases[i]->Fit(); });
    }
}

void CanvasList::UpdateBatches() {
    Compact();
    SettleTreeChanges();
    bool reordered = false;
    for (const Handle<Canvas> canvas : m_canvases) base::Guarded([&] { reordered |= canvas->m_batcher->Update(); });
    if (reordered) SortByTree();
}

void CanvasList::SortByTree() {
    Compact();
    // Each parent's children are counted once, however many canvases lie below it.
    std::unordered_map<const SceneObject*, int> siblingIndex;
    std::unordered_set<const SceneObject*> counted;
    const auto pathOf = [&](const Canvas& canvas) {
        // The root's id and the sibling indices from there down, which compare as the tree is walked.
        std::vector<int> path;
        const SceneObject* object = canvas.Object().Get();
        for (const SceneObject* parent; (parent = object->ParentView()); object = parent) {
            if (counted.insert(parent).second) {
                int index = 0;
                for (const Handle<Transform>& child : parent->GetTransform()->Children()) {
                    siblingIndex[child->Object().Get()] = index++;
                }
            }
            path.push_back(siblingIndex.at(object));
        }
        path.push_back(object->InstanceId());
        std::ranges::reverse(path);
        return path;
    };
    std::map<std::vector<int>, std::vector<Handle<Canvas>>> sorted;
    for (const Handle<Canvas> canvas : m_canvases) sorted[pathOf(*canvas)].push_back(canvas);
    m_canvases.clear();
    for (const auto& [path, canvases] : sorted) m_canvases.insert(m_canvases.end(), canvases.begin(), canvases.end());
}

void CanvasList::PrepareDraws(Camera&) {
    Service<CanvasUpdater>().CatchUp();
}

void CanvasList::CollectDraws(const Camera& camera, DrawQueue& queue) {
    Compact();
    for (const Handle<Canvas> canvas : m_canvases) {
        if (canvas->m_batcher->BatchCount() > 0 && IsSeenBy(*canvas->Root(), camera)) canvas->m_batcher->Submit(queue);
    }
}

void CanvasList::CollectOverlay(DrawQueue& queue) {
    Compact();
    for (const Handle<Canvas> canvas : m_canvases) {
        if (canvas->m_batcher->BatchCount() > 0 && canvas->IsOverlay()) canvas->m_batcher->Submit(queue);
    }
}

}  // namespace rivod::engine
