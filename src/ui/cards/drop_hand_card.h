#pragma once

#include "engine/canvas/events/handlers.h"
#include "script/values.h"

namespace rivod {

/// A place to drop a DragHandCard. Its handlers get that card's two parameters.
class DropHandCard : public engine::Component,
                     public engine::DropHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
public:
    using Handler = base::Action<script::Variant, script::Variant>;

    static void Describe(engine::Fields<DropHandCard>& fields);

    void OnEnable() override { Highlight(false); }
    void OnDrop(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

    /// Shown while a dragged card is over the target.
    engine::Handle<engine::SceneObject> receivingObject;
    Handler GetDropFun, OnPointerEnterFun, OnPointerExitFun;
    // Only scripts use these.
    int DropParam = 0;
    int OnPointerEnterParam1 = 0, OnPointerEnterParam2 = 0;
    int OnPointerExitParam1 = 0, OnPointerExitParam2 = 0;

private:
    void Highlight(bool shown) const;
};

}  // namespace rivod
