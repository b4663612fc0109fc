#pragma once

#include <cstdint>
#include <vector>

#include "base/delegate.h"
#include "engine/core/component.h"

namespace rivod::engine {

class RectTransform;

/// The steps of the rebuild pass, in order. The layouts marked dirty are applied between the first two.
enum class RebuildStage { BeforeLayout, AfterLayout, Graphics, AfterGraphics, Count };

/// A component that puts off work until the rebuild pass.
class Rebuildable {
public:
    virtual void Rebuild(RebuildStage stage) = 0;

protected:
    ~Rebuildable() = default;

private:
    friend class CanvasUpdater;

    std::uint8_t m_queuedStages = 0;
};

using WillRenderCanvases = base::Delegate<void(), struct WillRenderCanvasesTag>;

/// The rebuild pass, which runs in every frame after the late updates. Reached as Service<CanvasUpdater>().
class CanvasUpdater {
public:
    CanvasUpdater();

    /// Has `element.Rebuild(stage)` called once, however often it is queued, unless it is destroyed or disabled by
    /// then. What is queued during the pass is served by the same pass, for a few rounds.
    template <class Element>
    void Queue(Element& element, RebuildStage stage) {
        Enqueue(Handle<Component>(&element), element, stage);
    }

    /// Runs the pass now: afterwards every layout and mesh is current. Does nothing from inside the pass.
    void ForceUpdate();
    bool IsRebuilding() const { return m_rebuilding; }

    /// Raised at the start of every pass.
    WillRenderCanvases willRenderCanvases;

private:
    friend class CanvasList;
    friend void MarkLayoutDirty(Handle<RectTransform> rect);
    friend void RebuildLayoutNow(Handle<RectTransform> root);

    struct Queued {
        Handle<Component> owner;
        Rebuildable* element;
    };

    void Enqueue(Handle<Component> owner, Rebuildable& element, RebuildStage stage);
    /// The pass without its event, for a camera that is about to draw.
    void CatchUp();
    bool HasWork() const;
    void RunStage(RebuildStage stage);
    void RunLayouts();

    std::array<std::vector<Queued>, static_cast<int>(RebuildStage::Count)> m_queues;
    std::vector<Queued> m_running;
    std::vector<Handle<RectTransform>> m_dirtyLayouts;
    /// The roots of the layouts being applied, innermost last.
    std::vector<Handle<RectTransform>> m_runningLayouts;
    bool m_rebuilding = false;
};

}  // namespace rivod::engine
