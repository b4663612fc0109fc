/*
 * Gives a component's routine to a script unstarted and later moves it out to run on that
 * component.
 */
#include "script/held_routine.h"

#include "script/values.h"

namespace rivod::script {

engine::RoutineId HeldRoutine::Start() {
    if (!m_routine) throw base::Error("the routine has been started already");
    // Resolved before the routine is moved out, so a missing owner throws while the routine is
    // still held.
    engine::Component& owner = *m_owner;
    engine::Routine routine = std::move(*m_routine);
    // A moved-from optional still counts as full; the reset makes a second Start throw.
    m_routine.reset();
    return owner.StartRoutine(std::move(routine));
}

void Convert<engine::Routine>::Push(Stack& stack, engine::Routine&& routine) {
    const auto owner = Convert<engine::Handle<engine::Component>>::Read(stack, 1);
    stack.PushObject(Adopt(new HeldRoutine(owner, std::move(routine))));
}

}  // namespace rivod::script
