/*
 * Sets up the marker pool on creation, which GetPointer and ReleasePointer then draw on, and turns
 * each change of the scroll's value into CellScrolledAction.
 */
#include "ui/controls/isle_ctrl.h"

#include "engine/canvas/controls/scroll_rect.h"

namespace rivod {
namespace {

constexpr int kInitialPointers = 2;

}  // namespace

RIVOD_COMPONENT(UIIsleCtrl, "UIIsleCtrl");

void UIIsleCtrl::Describe(engine::Fields<UIIsleCtrl>& fields) {
    fields.Add("_pointerParent", &UIIsleCtrl::m_pointerParent)
        .Add("_pointerPrefab", &UIIsleCtrl::m_pointerPrefab)
        .Add("_cellScroll", &UIIsleCtrl::m_cellScroll);
}

void UIIsleCtrl::OnCreate() {
    const auto unscale = [](Pointer pointer) { pointer->GetTransform()->SetLocalScale(engine::Vector3::One()); };
    m_pool.emplace("_", m_pointerPrefab, kInitialPointers, unscale, false, m_pointerParent);
    // The scroll is optional: the pool works without one.
    if (m_cellScroll) m_cellScroll->onValueChanged.AddListener(engine::Bind(this, &UIIsleCtrl::OnScrolled));
}

void UIIsleCtrl::ReleasePointer(Pointer pointer) {
    // Before creation there is no pool, and the call does nothing.
    if (m_pool) m_pool->UnSpawn(pointer);
}

}  // namespace rivod
