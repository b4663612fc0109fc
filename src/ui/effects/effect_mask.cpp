/*
 * Waits in OnUpdate until the object has a parent and the animator above has played through, then
 * acts once and sets m_done, which OnEnable clears. ClipTo clips particles with a stencil test in
 * their materials and graphics with the mask's rectangle. In ICON mode ScaleParticles follows and
 * lists what it scaled in m_scaled. OnDisable divides those scales by the same m_extraScale, so
 * that value must not change in between.
 */
#include "ui/effects/effect_mask.h"

#include "engine/animation/animator.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_state.h"
#include "ui/effects/material_tool.h"

namespace rivod {
namespace {

/// The width that icon effects are made for.
constexpr float kIconWidth = 130;
/// What the mask's material writes.
constexpr float kMaskStencil = 2;

// An image that the mask has already keeps its raycast setting. Only one that is added here is
// kept from catching touches.
void WriteStencil(engine::SceneObject& mask) {
    auto image = mask.GetComponent<engine::Image>();
    if (!image) {
        image = mask.AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
    }
    image->SetMaterial(MaterialTool::LoadFromResource("Material/UI_PSMask"));
}

}  // namespace

RIVOD_COMPONENT(EffectMask, "EffectMask");

void EffectMask::Describe(engine::Fields<EffectMask>& fields) {
    fields.Add("maskMode", &EffectMask::m_mode);
}

void EffectMask::OnUpdate() {
    const auto parent = GetTransform()->Parent();
    if (m_done || !parent) return;
    const auto entrance = parent->GetComponentInParent<engine::Animator>();
    // A time below 1 means the first pass of the state is still running. A disabled animator holds
    // nothing up.
    if (entrance && entrance->IsEnabled() && entrance->CurrentState().normalizedTime < 1) return;
    m_done = true;
    ClipTo(parent->GetComponentInParent<engine::RectMask2D>());
    if (m_mode == MaskMode::ICON) ScaleParticles();
}

void EffectMask::ClipTo(engine::Handle<engine::RectMask2D> mask) {
    // Without a mask the test passes everywhere, which also undoes the clipping of an earlier
    // enabling.
    const auto comparison = mask ? engine::CompareFunction::LessEqual : engine::CompareFunction::Always;
    for (const auto particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->OwnMaterial()->SetFloat("_StencilComp", static_cast<float>(comparison));
        particles->OwnMaterial()->SetFloat("_Stencil", mask ? kMaskStencil : 0);
    }
    for (const auto graphic : GetComponentsInChildren<engine::Graphic>(true)) {
        mask ? graphic->EnableRectClipping(mask->CanvasRect()) : graphic->DisableRectClipping();
    }
    if (mask) WriteStencil(*mask->Object());
}

void EffectMask::ScaleParticles() {
    // A widget 65 wide gives 0.5, one 260 wide gives 2.
    m_extraScale = GetRectTransform()->Size().x / kIconWidth;
    // A scale of 0 could not be undone.
    if (m_extraScale == 0) return;
    for (const auto particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const auto node = particles->GetTransform();
        if (std::ranges::count(m_scaled, node) > 0) continue;
        node->SetLocalScale(node->LocalScale() * m_extraScale);
        m_scaled.push_back(node);
    }
}

void EffectMask::OnDisable() {
    // The list is emptied as it is read, so the next enabling scales afresh. A node may have been
    // destroyed meanwhile, hence the test.
    for (const auto node : std::exchange(m_scaled, {})) {
        if (node) node->SetLocalScale(node->LocalScale() / m_extraScale);
    }
}

}  // namespace rivod
