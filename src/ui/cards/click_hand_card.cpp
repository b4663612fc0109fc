/*
 * Turns pointer events on a card into handler calls and shows the highlight between enter and
 * exit. A click goes first to what the raycast lists after the card, as a submit and then as a
 * click, and then to the card's own handler. A flag shared through a service marks that a pass is
 * running, so a card reached by it reports its click but passes nothing on.
 */
#include "ui/cards/click_hand_card.h"

#include "engine/canvas/events/event_system.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

/// The top card hands a click to all below it. Were they to hand it on as well, each layer would double the clicks.
struct CardClick {
    bool beingPassed = false;
};

}  // namespace

RIVOD_COMPONENT(ClickHandCard, "ClickHandCard");

void ClickHandCard::Describe(engine::Fields<ClickHandCard>& fields) {
    fields.Add("receivingObject", &ClickHandCard::receivingObject)
        .Add("OnPointerClickParam1", &ClickHandCard::OnPointerClickParam1)
        .Add("OnPointerClickParam2", &ClickHandCard::OnPointerClickParam2)
        .Add("OnPointerEnterParam1", &ClickHandCard::OnPointerEnterParam1)
        .Add("OnPointerEnterParam2", &ClickHandCard::OnPointerEnterParam2)
        .Add("OnPointerExitParam1", &ClickHandCard::OnPointerExitParam1)
        .Add("OnPointerExitParam2", &ClickHandCard::OnPointerExitParam2);
}

void ClickHandCard::Highlight(bool shown) const {
    if (receivingObject) receivingObject->SetActive(shown);
}

void ClickHandCard::OnPointerEnter(engine::PointerEventData&) {
    Highlight(true);
    OnPointerEnterFun(OnPointerEnterParam1, OnPointerEnterParam2);
}

void ClickHandCard::OnPointerExit(engine::PointerEventData&) {
    Highlight(false);
    OnPointerExitFun(OnPointerExitParam1, OnPointerExitParam2);
}

void ClickHandCard::OnPointerClick(engine::PointerEventData& event) {
    PassClickOn(event);
    OnPointerClickFun(OnPointerClickParam1, OnPointerClickParam2);
}

void ClickHandCard::PassClickOn(engine::PointerEventData& event) const {
    bool& beingPassed = engine::Service<CardClick>().beingPassed;
    if (beingPassed) return;
    const auto passDown = [&, card = Object()](auto method) {
        bool below = false;
        // Hits up to and including the card are skipped: of A, card, B and C only B and C get the
        // event. If the card is not among the hits, for instance because the position is off it,
        // nothing is passed. The raycast runs anew for each of the two events, so the click goes
        // by what the submit left in place.
        for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(event.position)) {
            if (hit.object == card) {
                below = true;
            } else if (below) {
                engine::SendEvent(hit.object, method, event);
            }
        }
    };
    beingPassed = true;
    passDown(&engine::SubmitHandler::OnSubmit);
    passDown(&PointerClickHandler::OnPointerClick);
    beingPassed = false;
}

}  // namespace rivod
