#pragma once

#include "engine/canvas/canvas_component.h"

namespace rivod::engine {
class RectMask2D;
}

namespace rivod {

/// ICON also scales the particles to the widget's width.
enum class MaskMode { ICON, OTHER };

constexpr auto EnumNames(MaskMode) {
    return engine::Names<MaskMode>({{"ICON", MaskMode::ICON}, {"OTHER", MaskMode::OTHER}});
}

/// Clips the particles and graphics below it to the nearest rectangle mask above. It acts once each time it is enabled,
/// when the nearest animator above has played its state through. The mask's image becomes an unseen stencil shape.
class EffectMask : public engine::CanvasComponent {
public:
    static void Describe(engine::Fields<EffectMask>& fields);

private:
    void OnEnable() override { m_done = false; }
    void OnUpdate() override;
    void OnDisable() override;

    void ClipTo(engine::Handle<engine::RectMask2D> mask);
    void ScaleParticles();

    MaskMode m_mode = MaskMode::ICON;
    bool m_done = false;
    float m_extraScale = 1;
    std::vector<engine::Handle<engine::Transform>> m_scaled;
};

}  // namespace rivod
