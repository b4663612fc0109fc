#pragma once

#include "engine/canvas/events/handlers.h"
#include "script/values.h"

namespace rivod {

/// Reports enters, exits and clicks, each with two numbers of its own. Everything under the card gets the click too,
/// after a submit.
class ClickHandCard : public engine::Component,
                      public engine::PointerEnterHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerClickHandler,
                      public engine::PointerExitHandler {
public:
    using Handler = base::Action<script::Variant, script::Variant>;

    static void Describe(engine::Fields<ClickHandCard>& fields);

    void OnEnable() override { Highlight(false); }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    // Taking these keeps the press from the objects above the card in the tree.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    /// Shown while a finger is over the card.
    engine::Handle<engine::SceneObject> receivingObject;
    Handler OnPointerClickFun, OnPointerEnterFun, OnPointerExitFun;
    int OnPointerClickParam1 = 0, OnPointerClickParam2 = 0;
    int OnPointerEnterParam1 = 0, OnPointerEnterParam2 = 0;
    int OnPointerExitParam1 = 0, OnPointerExitParam2 = 0;

private:
    void Highlight(bool shown) const;
    void PassClickOn(engine::PointerEventData& event) const;
};

}  // namespace rivod
