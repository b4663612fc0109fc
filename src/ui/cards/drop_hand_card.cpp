/*
 * Reacts to cards that are dragged over it or dropped on it. Enter, exit and drop find the
 * dragging card through the event and report that card's parameters, not the target's own. The
 * highlight comes on only for a card with a dragged object, but goes off at each exit and drop.
 */
#include "ui/cards/drop_hand_card.h"

#include "ui/cards/drag_hand_card.h"

namespace rivod {
namespace {

using engine::PointerEventData;

/// Empty also while the card's gesture only scrolls its list.
engine::Handle<DragHandCard> DraggedCard(const PointerEventData& event) {
    // DragHandCard sets draggingIcon when it picks up and empties it in OnEndDrag, so a drop must
    // arrive before that call to be reported.
    const auto card = event.pointerDrag ? event.pointerDrag->GetComponent<DragHandCard>() : nullptr;
    return card && card->draggingIcon ? card : nullptr;
}

void Report(const DropHandCard::Handler& handler, const PointerEventData& event) {
    if (const auto card = DraggedCard(event)) handler(card->DragParam, card->DropParam);
}

}  // namespace

RIVOD_COMPONENT(DropHandCard, "DropHandCard");

void DropHandCard::Describe(engine::Fields<DropHandCard>& fields) {
    fields.Add("receivingObject", &DropHandCard::receivingObject)
        .Add("DropParam", &DropHandCard::DropParam)
        .Add("OnPointerEnterParam1", &DropHandCard::OnPointerEnterParam1)
        .Add("OnPointerEnterParam2", &DropHandCard::OnPointerEnterParam2)
        .Add("OnPointerExitParam1", &DropHandCard::OnPointerExitParam1)
        .Add("OnPointerExitParam2", &DropHandCard::OnPointerExitParam2);
}

void DropHandCard::Highlight(bool shown) const {
    if (receivingObject) receivingObject->SetActive(shown);
}

void DropHandCard::OnPointerEnter(PointerEventData& event) {
    if (DraggedCard(event)) Highlight(true);
    Report(OnPointerEnterFun, event);
}

void DropHandCard::OnPointerExit(PointerEventData& event) {
    // Not tied to a dragged card: the drag may have ended since the enter, and the highlight must
    // still go.
    Highlight(false);
    Report(OnPointerExitFun, event);
}

void DropHandCard::OnDrop(PointerEventData& event) {
    Highlight(false);
    Report(GetDropFun, event);
}

}  // namespace rivod
