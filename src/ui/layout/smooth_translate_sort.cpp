/*
 * Gives each active child with a rectangle the next slot of the row, in sibling order, and either
 * sets it there or starts a slide from where it is now.
 */
#include "ui/layout/smooth_translate_sort.h"

#include "engine/canvas/rect_transform.h"
#include "engine/tween/transform_tweeners.h"

namespace rivod {
namespace {

constexpr float kSlideTime = 0.1f;

}  // namespace

RIVOD_COMPONENT(SmoothTranslateSortObj, "SmoothTranslateSortObj");

void SmoothTranslateSortObj::Describe(engine::Fields<SmoothTranslateSortObj>& fields) {
    fields.Add("m_cardOffset", &SmoothTranslateSortObj::m_firstSlot)
        .Add("m_cardWidth", &SmoothTranslateSortObj::m_slotWidth);
}

void SmoothTranslateSortObj::SmoothTranslateSort(bool immediately) {
    float slot = 0;
    for (const auto child : GetTransform()->Children()) {
        if (!child.As<engine::RectTransform>() || !child->Object()->ActiveInHierarchy()) continue;
        // The slot advances only for the children that count, so inactive ones leave no gap. With
        // the default numbers the third goes to -640 + 2 * 148 = -344.
        const engine::Vector3 place{m_firstSlot + slot++ * m_slotWidth, 0, 0};
        // An earlier slide would carry it off to the slot that it had then.
        if (const auto slide = child->GetComponent<engine::TweenPosition>()) slide->SetEnabled(false);
        if (immediately) {
            child->SetLocalPosition(place);
        } else if (child->LocalPosition() != place) {
            // A child already in its slot needs no slide.
            engine::TweenPosition::Begin(child->Object(), child->LocalPosition(), place, kSlideTime);
        }
    }
}

}  // namespace rivod
