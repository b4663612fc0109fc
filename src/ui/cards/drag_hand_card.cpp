/*
 * Splits a drag between the scroll list and the card. The start goes to the list, and so do the
 * moves until one counts as a card drag; from then on they belong to the card. The first such move
 * picks up the card or a copy, and each one puts it under the pointer and reports it. The end
 * either reports the drop and destroys the dragged object, or ends the list's drag.
 */
#include "ui/cards/drag_hand_card.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/rect_geometry.h"

namespace rivod {

using engine::PointerEventData;

RIVOD_COMPONENT(DragHandCard, "DragHandCard");

void DragHandCard::Describe(engine::Fields<DragHandCard>& fields) {
    fields.Add("hasScroll", &DragHandCard::hasScroll)
        .Add("isDragX", &DragHandCard::isDragX)
        .Add("isDragY", &DragHandCard::isDragY)
        .Add("minDragOffset", &DragHandCard::minDragOffset)
        .Add("maxConstraintOffset", &DragHandCard::maxConstraintOffset)
        .Add("isSelf", &DragHandCard::isSelf)
        .Add("timeDelay", &DragHandCard::timeDelay)
        .Add("DragParam", &DragHandCard::DragParam)
        .Add("DropParam", &DragHandCard::DropParam);
}

engine::Handle<engine::ScrollRect> DragHandCard::List() {
    if (!hasScroll) return {};
    if (!m_list) {
        if (const auto holder = GetTransform()->Find("../../..")) m_list = holder->GetComponent<engine::ScrollRect>();
    }
    return m_list;
}

void DragHandCard::OnBeginDrag(PointerEventData& event) {
    m_beginPosition = event.position;
    if (const auto list = List()) list->OnBeginDrag(event);
}

void DragHandCard::OnDrag(PointerEventData& event) {
    // The flag is tested first, so a card drag stays one even if the finger returns to where it
    // began.
    if (!m_draggingCard && !CountsAsCardDrag(event.position)) {
        if (const auto list = List()) list->OnDrag(event);
        return;
    }
    m_draggingCard = true;
    if (!draggingIcon) PickUp(event);
    PlaceUnderPointer(event);
    OnDragStay(DragParam, DropParam);
}

void DragHandCard::OnEndDrag(PointerEventData& event) {
    // Cleared before the handler runs: if that disables the card, OnDisable finds no drag and
    // leaves the copy to the line below.
    if (std::exchange(m_draggingCard, false)) {
        base::Guarded([&] { DragEndFun(DragParam, DropParam); });
        engine::Destroy(std::exchange(draggingIcon, nullptr));
    } else if (const auto list = List()) {
        list->OnEndDrag(event);
    }
    m_beginPosition = {};
    if (isSelf) hasScroll = true;
}

// The exchange comes first in the condition, so the flag is cleared in both modes, but a card that
// drags itself is not destroyed.
void DragHandCard::OnDisable() {
    // No end of the drag will come, so its copy would stay on the screen.
    if (std::exchange(m_draggingCard, false) && !isSelf) engine::Destroy(std::exchange(draggingIcon, nullptr));
}

bool DragHandCard::CountsAsCardDrag(engine::Vector2 position) const {
    // With both axes free any move counts at once. With both locked none does, unless
    // minDragOffset is 0 or less.
    if (isDragX == isDragY) return isDragX || minDragOffset <= 0;
    const engine::Vector2 travel = position - m_beginPosition;
    const float along = std::abs(isDragX ? travel.x : travel.y), across = std::abs(isDragX ? travel.y : travel.x);
    // Measured from the start of the drag, not from the last move. With only x free and the
    // default limits 1 and 2, a travel of (5, 1) starts a card drag, while (5, 2) does not, as 2
    // is not below 2.
    return across < maxConstraintOffset && along >= minDragOffset;
}

void DragHandCard::PickUp(const PointerEventData& event) {
    const auto parent = m_dragParent ? m_dragParent : GetTransform();
    draggingIcon = isSelf ? Object() : engine::Instantiate(Object(), parent);
    const auto dragged = draggingIcon->GetTransform();
    // Without a drag parent a card that drags itself is its own `parent` here, and must not be put
    // under itself.
    if (parent != dragged) dragged->SetParent(parent, false);
    dragged->SetAsLastSibling();
    // The drop targets under it must see the finger.
    draggingIcon->GetOrAddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    // Placed before DragBeginFun, so that the handler gets the object already under the finger.
    PlaceUnderPointer(event);
    if (isSelf) hasScroll = false;
    DragBeginFun(DragParam, DropParam, draggingIcon);
}

void DragHandCard::PlaceUnderPointer(const PointerEventData& event) const {
    const auto rect = draggingIcon ? draggingIcon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    constexpr engine::Vector2 kMiddle{0.5f, 0.5f};
    // The position set below is that of the pivot, so a middle pivot brings the object's centre
    // under the finger. If the pointer gives no world point, the object keeps its position.
    rect->SetAnchors(kMiddle, kMiddle);
    rect->SetPivot(kMiddle);
    if (const auto point = engine::ScreenPointToWorldPoint(*rect, event.position, event.PressEventCamera())) {
        rect->SetPosition(*point);
    }
}

}  // namespace rivod
