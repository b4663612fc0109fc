/*
 * Moves an object with a drag and calls script handlers at the start, the end and the release. The
 * start saves the position, the moves keep currPos up to date, and the end hands that out and may
 * put the object back.
 */
#include "ui/controls/my_drag_object.h"

#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

constexpr float kDragHeight = 60;

}  // namespace

RIVOD_COMPONENT(MyDragObject, "Glide.MyDragObject");

void MyDragObject::Describe(engine::Fields<MyDragObject>& fields) {
    fields.Add("DropGoBackTime", &MyDragObject::DropGoBackTime);
}

void MyDragObject::OnBeginDrag(engine::PointerEventData&) {
    m_start = GetTransform()->LocalPosition();
    StartDragFunc(StartFuncParam1);
}

void MyDragObject::OnDrag(engine::PointerEventData& event) {
    engine::Vector3 position = GetTransform()->LocalPosition();
    if (DragUpFunc) {
        position.x += event.delta.x / UIManager::ScreenWidthScale();
        position.y += event.delta.y / UIManager::ScreenHeightScale();
    }
    if (DistanceFunc) position.y += 1;
    if (DragUpFunc || DistanceFunc) currPos = position;
    // Only currPos takes the vertical change; the object itself is held at the fixed height.
    GetTransform()->SetLocalPosition({position.x, kDragHeight, position.z});
}

void MyDragObject::OnEndDrag(engine::PointerEventData&) {
    const auto node = GetTransform();
    // Read before the handlers run, as they may change these functions or destroy the object;
    // hence also the check of `node` at the end.
    const bool returns = DragUpFunc || DistanceFunc;
    if (DestroyFunc && !isTrigger) {
        DestroyFunc(DestroyFuncParam1, DestroyFuncParam2);
        isTrigger = true;
    }
    DragUpFunc(currPos);
    DistanceFunc(currPos, DistanceFuncParam1, DistanceFuncParam2);
    if (returns && node) node->SetLocalPosition(m_start);
}

void MyDragObject::OnPointerUp(engine::PointerEventData&) {
    if (!MouseUpFunc || isTrigger) return;
    MouseUpFunc(MouseUpParam);
    isTrigger = true;
}

}  // namespace rivod
