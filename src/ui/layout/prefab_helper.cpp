/*
 * Keeps a row of children whose sibling index is the item's number: the first ones are shown and
 * filled by the script function, and the surplus is only deactivated, ready for a later, larger
 * count. The type given with the count is stored, so that UpdateItem refills a child with the same
 * one.
 */
#include "ui/layout/prefab_helper.h"

#include "engine/canvas/layout/grid_layout_group.h"

namespace rivod {
namespace {

void ResetPose(engine::Transform& item) {
    item.SetLocalPosition({});
    item.SetLocalScale(engine::Vector3::One());
}

}  // namespace

RIVOD_COMPONENT(PrefabHelper, "PrefabHelper");

void PrefabHelper::Describe(engine::Fields<PrefabHelper>& fields) {
    fields.Add("prefabObj", &PrefabHelper::m_prefab).Add("hasGrid", &PrefabHelper::hasGrid);
}

engine::Handle<engine::GridLayoutGroup> PrefabHelper::Grid() const {
    return GetComponent<engine::GridLayoutGroup>();
}

void PrefabHelper::CheckAndCreateObjs(int count, int type) {
    // Thrown before anything is altered, so the old items stay as they were. A negative count is
    // taken as 0 and hides the children.
    if (count > kMaxItems) throw base::Error("{0} items are more than the {1} allowed", count, kMaxItems);
    count = std::max(count, 0);
    m_type = type;
    if (hasGrid && Grid()) FitToGrid(count);
    // The script may change the children, or close the whole panel, from inside its function.
    const auto holder = GetTransform();
    for (int index = 0; holder && index < count; ++index) {
        // With 3 children and a count of 5, items 0 to 2 are reused, and 3 and 4 are made.
        // ChildCount is read afresh because it grows.
        const bool isNew = index >= holder->ChildCount();
        const auto item = isNew ? engine::Instantiate(m_prefab, holder) : holder->Child(index)->Object();
        if (isNew) ResetPose(*item->GetTransform());
        item->SetActive(true);
        onInitializeItemLua.CallIfSet(script::OptionalSelf{m_self}, item, index, m_type);
    }
    for (int index = count; holder && index < holder->ChildCount(); ++index) {
        holder->Child(index)->Object()->SetActive(false);
    }
}

void PrefabHelper::FitToGrid(int count) {
    const auto grid = Grid();
    const engine::Vector2 spacing = grid->Spacing();
    if (spacing.x != 0 && spacing.y != 0) return;
    const engine::Axis axis = spacing.x != 0 ? engine::Axis::Horizontal : engine::Axis::Vertical;
    engine::Vector2 size = grid->GetRectTransform()->SizeDelta();
    // A spacing follows every cell but the last: 4 cells of 100 with a spacing of 10 need 110 * 4
    // - 10 = 430.
    Along(size, axis) = Along((grid->CellSize() + spacing) * static_cast<float>(count) - spacing, axis);
    grid->GetRectTransform()->SetSizeDelta(size);
}

void PrefabHelper::UpdateItem(int index) {
    if (index < 0 || index >= GetTransform()->ChildCount()) return;
    onInitializeItemLua.CallIfSet(script::OptionalSelf{m_self}, GetTransform()->Child(index)->Object(), index, m_type);
}

void PrefabHelper::ResetObjPos(int count) {
    const auto holder = GetTransform();
    for (int index = 0; index < std::min(count, holder->ChildCount()); ++index) ResetPose(*holder->Child(index));
}

}  // namespace rivod
