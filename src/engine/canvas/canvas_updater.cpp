/*
 * Runs the rebuild pass: fits the canvases, serves queued elements stage by stage with the dirty
 * layouts in between, then updates the batches. ForceUpdate raises the event before that, while
 * CatchUp goes straight to the work. Both share m_rebuilding, which keeps a pass from starting
 * inside another.
 */
#include "engine/canvas/canvas_updater.h"

#include "base/log.h"
#include "engine/canvas/canvas_list.h"
#include "engine/canvas/graphics/text_watcher.h"
#include "engine/canvas/layout_pass.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

/// Elements may keep dirtying each other. What is left after this many rounds waits for the next pass.
constexpr int kMostRounds = 6;

// Graphics, at index 2, has the bit 4. The mask has room for eight stages.
std::uint8_t BitOf(RebuildStage stage) {
    return 1 << static_cast<int>(stage);
}

int DepthOf(Handle<RectTransform> rect) {
    int depth = 0;
    for (const SceneObject* above = rect ? rect->Object().Get() : nullptr; above; above = above->ParentView()) ++depth;
    return depth;
}

}  // namespace

CanvasUpdater::CanvasUpdater() {
    Runtime::Current().AddSystem(Phase::Canvas, [this] { ForceUpdate(); });
}

void CanvasUpdater::ForceUpdate() {
    if (std::exchange(m_rebuilding, true)) return;
    base::Guarded(willRenderCanvases);
    // It was set so that listeners cannot start a pass, and must be cleared again here or CatchUp
    // would return at once.
    m_rebuilding = false;
    CatchUp();
}

void CanvasUpdater::CatchUp() {
    if (std::exchange(m_rebuilding, true)) return;
    CanvasList& canvases = Service<CanvasList>();
    TextWatcher& texts = Service<TextWatcher>();
    canvases.Fit();
    texts.Check();
    for (int round = 0; round < kMostRounds && HasWork(); ++round) {
        RunStage(RebuildStage::BeforeLayout);
        for (int nested = 0; nested < kMostRounds && !m_dirtyLayouts.empty(); ++nested) RunLayouts();
        RunStage(RebuildStage::AfterLayout);
        RunStage(RebuildStage::Graphics);
        RunStage(RebuildStage::AfterGraphics);
        texts.Check();
    }
    canvases.UpdateBatches();
    m_rebuilding = false;
}

void CanvasUpdater::Enqueue(Handle<Component> owner, Rebuildable& element, RebuildStage stage) {
    if (element.m_queuedStages & BitOf(stage)) return;
    element.m_queuedStages |= BitOf(stage);
    m_queues[static_cast<int>(stage)].push_back({owner, &element});
}

bool CanvasUpdater::HasWork() const {
    return !m_dirtyLayouts.empty() || std::ranges::any_of(m_queues, [](const auto& queue) { return !queue.empty(); });
}

void CanvasUpdater::RunStage(RebuildStage stage) {
    // Swapped out, so that a Rebuild which queues for this stage does not grow the vector being
    // walked. Its entry waits for the next round.
    m_running.swap(m_queues[static_cast<int>(stage)]);
    for (const Queued& queued : m_running) {
        // The element is a raw pointer, so it may be touched only while its owner's handle still
        // holds.
        if (!queued.owner) continue;
        // Cleared before Rebuild so that the element can queue itself again, and for disabled
        // owners too, or they could never be queued for this stage again.
        queued.element->m_queuedStages &= ~BitOf(stage);
        if (queued.owner->IsActiveAndEnabled()) base::Guarded([&] { queued.element->Rebuild(stage); });
    }
    m_running.clear();
}

void CanvasUpdater::RunLayouts() {
    // Outer layouts first: they size the rectangles that the inner ones fill.
    std::vector<Handle<RectTransform>> roots = m_dirtyLayouts;
    std::ranges::stable_sort(roots, {}, &DepthOf);
    for (const Handle<RectTransform> root : roots) {
        // Removed before it is applied, so that a layout dirtied again meanwhile stays listed.
        std::erase(m_dirtyLayouts, root);
        RebuildLayoutNow(root);
    }
}

}  // namespace rivod::engine
