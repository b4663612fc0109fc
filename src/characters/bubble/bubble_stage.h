#pragma once

#include <memory>
#include <vector>

#include "characters/bubble/bubble_kind.h"

namespace rivod::engine {
class Canvas;
}

namespace rivod {

/// What all bubbles share: their canvas and the templates of the fixed kinds. Others use BubbleInfo's static functions.
class BubbleStage {
public:
    static BubbleStage& Current();

    /// Made on first use.
    engine::Handle<engine::SceneObject> CanvasObject();
    void SetShown(bool shown);
    /// Shows the canvas unless it has been asked to hide.
    void Reveal();
    /// Taken when the canvas has no active camera.
    void OfferCamera(engine::Handle<engine::Camera> camera);

    void LoadTemplates();
    /// Empty until it has arrived; the first call starts the loads.
    engine::Handle<engine::SceneObject> TemplateOf(const BubbleKind& kind);
    void ReleaseTemplates();

    void Add(engine::Handle<BubbleInfo> built) { m_built.push_back(built); }
    void Remove(engine::Handle<BubbleInfo> bubble) { std::erase(m_built, bubble); }
    void ReleaseBubbles();

private:
    struct CachedTemplate {
        std::shared_ptr<ResourceUse> use;
        engine::Handle<engine::SceneObject> root;
        /// Set once there has been a root.
        std::shared_ptr<void> pin;
    };

    CachedTemplate& CacheOf(const BubbleKind& kind) { return m_templates[&kind - kBubbleKinds.data()]; }

    engine::Handle<engine::Canvas> m_canvas;
    bool m_shown = true;
    std::array<CachedTemplate, kBubbleKinds.size()> m_templates;
    std::vector<engine::Handle<BubbleInfo>> m_built;
};

}  // namespace rivod
