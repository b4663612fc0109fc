#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace rivod {

/// Covers its rectangle but for a hole over a target, whose local position must be in the mask's own space.
class HollowOutMask : public engine::Graphic, public engine::RaycastFilter {
public:
    static void Describe(engine::Fields<HollowOutMask>& fields);

    /// The hole follows the target from now on. There is none without a target, or while it is scaled to 0.
    void SetTarget(engine::Handle<engine::RectTransform> target);

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Handle<engine::Camera> camera) const override;

    /// Whether touches on the target pass through.
    bool IsHollowEvent = false;

private:
    void OnLateUpdate() override;
    void OnPopulateMesh(engine::VertexBuffer& mesh) override;

    void RefreshHole();

    engine::Handle<engine::RectTransform> m_target;
    /// All zero for none.
    engine::Rect m_hole;
};

/// Swallows the touches on its rectangle, and draws nothing.
class NoDrawBlock : public engine::Graphic {
    void OnPopulateMesh(engine::VertexBuffer&) override {}
};

}  // namespace rivod
