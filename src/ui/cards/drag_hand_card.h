#pragma once

#include "engine/canvas/events/handlers.h"
#include "script/values.h"

namespace rivod::engine {
class ScrollRect;
}

namespace rivod {

/// Drags a copy of its card, or the card itself, under the finger, and destroys what it dragged at the end. Until a
/// gesture counts as a card drag it can go to the scroll list on the card's great-grandparent.
class DragHandCard : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    static void Describe(engine::Fields<DragHandCard>& fields);

    /// Where the dragged object goes, to be clear of the list's mask. Without one a copy goes under the card.
    void SetParent(engine::Handle<engine::Transform> parent) { m_dragParent = parent; }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    // Taking these keeps the press from the objects above the card in the tree.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    engine::Handle<engine::SceneObject> draggingIcon;
    bool hasScroll = false;
    bool isSelf = false;
    // The axes along which a card drag may start.
    bool isDragX = true;
    bool isDragY = true;
    // With a locked axis: the pixels along the free one that start a card drag, and along the other that prevent it.
    float minDragOffset = 1;
    float maxConstraintOffset = 2;
    /// Only scripts use it.
    float timeDelay = 0.5f;

    // Each handler gets the two parameters; the first also gets the dragged object.
    int DragParam = 0;
    int DropParam = 0;
    base::Action<script::Variant, script::Variant, engine::Handle<engine::SceneObject>> DragBeginFun;
    base::Action<int, int> OnDragStay;
    base::Action<script::Variant, int> DragEndFun;

private:
    void OnDisable() override;

    /// Empty unless gestures are to be handed on.
    engine::Handle<engine::ScrollRect> List();
    bool CountsAsCardDrag(engine::Vector2 position) const;
    void PickUp(const engine::PointerEventData& event);
    void PlaceUnderPointer(const engine::PointerEventData& event) const;

    engine::Handle<engine::Transform> m_dragParent;
    engine::Handle<engine::ScrollRect> m_list;
    engine::Vector2 m_beginPosition;
    bool m_draggingCard = false;
};

}  // namespace rivod
