/*
 * Publishes the tutorial helpers to Lua: searching for and following screen elements, aiming a
 * view at a target and steering a navigation arrow. Most entries bind a C++ member directly, while
 * two numbers of the navigator pass through FiniteField accessors.
 */
#include "battle/tutorial/tutorial_helper.h"
#include "battle/tutorial/tutorial_look_at.h"
#include "battle/tutorial/tutorial_nav.h"
#include "binding/binding.h"
#include "binding/engine/finite_field.h"

namespace rivod::binding {

RIVOD_BINDING(ElementSideWrap) {
    // The eight names run clockwise from Top to LeftTop. They carry no numbers, so keep the list
    // in the order of the enumerators; Bottom, for example, is the fifth entry.
    Enum<ElementSide>(state, "ElementSide")
        .Values({"Top", "RightTop", "Right", "RightBottom", "Bottom", "LeftBottom", "Left", "LeftTop"});
}

RIVOD_BINDING(TutorialHelperWrap) {
    // The spelling CoypBatch is the name scripts must use. FindGameObject accepts a call without
    // its last flag, which then is false.
    Class<TutorialHelper, engine::Component>(state, "TutorialHelper")
        .Function<&TutorialHelper::Wait>("Wait")
        .Function<&TutorialHelper::ForwardEvent>("ForwardEvent")
        .Function<&TutorialHelper::SetTarget>("SetTarget")
        .Function<&TutorialHelper::ArrowFollow>("ArrowFollow")
        .Function<&TutorialHelper::ReleaseFollow>("ReleaseFollow")
        .Function<&TutorialHelper::CoypBatch>("CoypBatch")
        .Function<&TutorialHelper::FindGameObject>("FindGameObject", {false})
        .Field<&TutorialHelper::FindAction>("FindAction")
        .Field<&TutorialHelper::AnyClickAction>("AnyClickAction")
        .Field<&TutorialHelper::EventAction>("EventAction");
}

RIVOD_BINDING(TutorialLookAtWrap) {
    Class<TutorialLookAt, engine::Component>(state, "TutorialLookAt")
        .Function<&TutorialLookAt::ResetTransform>("ResetTransform")
        .Function<&TutorialLookAt::LookAt>("LookAt")
        .Function<&TutorialLookAt::StopLookAt>("StopLookAt")
        .Field<&TutorialLookAt::Target>("Target");
}

RIVOD_BINDING(TutorialNavWrap) {
    using Name = const std::string&;
    using FiniteDistance = FiniteField<&TutorialNav::Distance, "distance", "", TutorialNav>;
    using FiniteArrowHeight = FiniteField<&TutorialNav::ArrowHeight, "arrow height", "", TutorialNav>;
    // Both forms of SetTarget start with a name; the type of the second argument, a string or a
    // Transform handle, decides between them. The member Target appears to scripts as _target.
    Class<TutorialNav, engine::Component>(state, "TutorialNav")
        .Function<Overload<Name, Name>(&TutorialNav::SetTarget)>("SetTarget")
        .Function<Overload<Name, engine::Handle<engine::Transform>>(&TutorialNav::SetTarget)>("SetTarget")
        .Function<&TutorialNav::Hide>("Hide")
        .Field<&TutorialNav::Target>("_target")
        .Property("Distance", &FiniteDistance::Read, &FiniteDistance::Write)
        .Property("ArrowHeight", &FiniteArrowHeight::Read, &FiniteArrowHeight::Write)
        .Property<&TutorialNav::Instance>("Instance");
}

}  // namespace rivod::binding
