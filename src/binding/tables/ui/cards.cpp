/*
 * Makes the three hand card components scriptable, for clicking, dragging and dropping. In all
 * three the pointer or drag handlers are bound as functions, so scripts can call them too, and the
 * script callbacks with their parameters are bound as fields. The components are bound separately
 * and refer to each other nowhere in these tables.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "ui/cards/click_hand_card.h"
#include "ui/cards/drag_hand_card.h"
#include "ui/cards/drop_hand_card.h"

namespace rivod::binding {

// Click, enter and exit each have a callback field and two parameter fields. Pointer down and up
// are bound as handlers but have no callback field here.
RIVOD_BINDING(ClickHandCardWrap) {
    using Card = ClickHandCard;
    Class<Card, engine::Component>(state, "ClickHandCard")
        .Function<&Card::OnEnable>("OnEnable")
        .Function<&Card::OnPointerEnter>("OnPointerEnter")
        .Function<&Card::OnPointerDown>("OnPointerDown")
        .Function<&Card::OnPointerUp>("OnPointerUp")
        .Function<&Card::OnPointerClick>("OnPointerClick")
        .Function<&Card::OnPointerExit>("OnPointerExit")
        .Field<&Card::OnPointerClickFun>("OnPointerClickFun")
        .Field<&Card::OnPointerClickParam1>("OnPointerClickParam1")
        .Field<&Card::OnPointerClickParam2>("OnPointerClickParam2")
        .Field<&Card::receivingObject>("receivingObject")
        .Field<&Card::OnPointerEnterFun>("OnPointerEnterFun")
        .Field<&Card::OnPointerEnterParam1>("OnPointerEnterParam1")
        .Field<&Card::OnPointerEnterParam2>("OnPointerEnterParam2")
        .Field<&Card::OnPointerExitFun>("OnPointerExitFun")
        .Field<&Card::OnPointerExitParam1>("OnPointerExitParam1")
        .Field<&Card::OnPointerExitParam2>("OnPointerExitParam2");
}

// The three numeric limits go through FiniteField accessors, so a script's access to them passes
// through Read and Write and not straight to the member.
RIVOD_BINDING(DragHandCardWrap) {
    using Card = DragHandCard;
    using FiniteMinDragOffset = FiniteField<&Card::minDragOffset, "least drag", "", Card>;
    using FiniteMaxConstraintOffset = FiniteField<&Card::maxConstraintOffset, "greatest constraint offset", "", Card>;
    using FiniteTimeDelay = FiniteField<&Card::timeDelay, "delay", "", Card>;
    // The dragged icon is the one entry whose script name, "m_DraggingIcon", differs from its
    // native member, draggingIcon; a search for either name alone misses the other. OnEnable stays
    // callable, as on the other two cards, through an empty lambda. DragParam and DropParam are
    // single fields, unlike the numbered pairs of the click card.
    Class<Card, engine::Component>(state, "DragHandCard")
        .Function("OnEnable", [](Card&) {})  // it has nothing to set up
        .Function<&Card::SetParent>("SetParent")
        .Function<&Card::OnBeginDrag>("OnBeginDrag")
        .Function<&Card::OnDrag>("OnDrag")
        .Function<&Card::OnEndDrag>("OnEndDrag")
        .Function<&Card::OnPointerDown>("OnPointerDown")
        .Function<&Card::OnPointerUp>("OnPointerUp")
        .Field<&Card::draggingIcon>("m_DraggingIcon")
        .Field<&Card::hasScroll>("hasScroll")
        .Field<&Card::isDragX>("isDragX")
        .Field<&Card::isDragY>("isDragY")
        .Property("minDragOffset", &FiniteMinDragOffset::Read, &FiniteMinDragOffset::Write)
        .Property("maxConstraintOffset", &FiniteMaxConstraintOffset::Read, &FiniteMaxConstraintOffset::Write)
        .Field<&Card::isSelf>("isSelf")
        .Property("timeDelay", &FiniteTimeDelay::Read, &FiniteTimeDelay::Write)
        .Field<&Card::DragParam>("DragParam")
        .Field<&Card::DropParam>("DropParam")
        .Field<&Card::DragBeginFun>("DragBeginFun")
        .Field<&Card::DragEndFun>("DragEndFun")
        .Field<&Card::OnDragStay>("OnDragStay");
}

// Binds the component that receives a drop, with a callback for the drop and others for the
// pointer entering and leaving.
RIVOD_BINDING(DropHandCardWrap) {
    using Target = DropHandCard;
    // GetDropFun is a field in spite of its name, and DropParam is its neighbour. DragHandCard has
    // a DropParam as well, but that is a member of another class, so setting one does not set the
    // other. The enter and exit callbacks have two parameter fields each, named as on the click
    // card, so scripts can fill both components in the same way.
    Class<Target, engine::Component>(state, "DropHandCard")
        .Function<&Target::OnEnable>("OnEnable")
        .Function<&Target::OnDrop>("OnDrop")
        .Function<&Target::OnPointerEnter>("OnPointerEnter")
        .Function<&Target::OnPointerExit>("OnPointerExit")
        .Field<&Target::receivingObject>("receivingObject")
        .Field<&Target::GetDropFun>("GetDropFun")
        .Field<&Target::DropParam>("DropParam")
        .Field<&Target::OnPointerEnterFun>("OnPointerEnterFun")
        .Field<&Target::OnPointerEnterParam1>("OnPointerEnterParam1")
        .Field<&Target::OnPointerEnterParam2>("OnPointerEnterParam2")
        .Field<&Target::OnPointerExitFun>("OnPointerExitFun")
        .Field<&Target::OnPointerExitParam1>("OnPointerExitParam1")
        .Field<&Target::OnPointerExitParam2>("OnPointerExitParam2");
}

}  // namespace rivod::binding
