#pragma once

#include <optional>

#include "engine/core/component.h"

namespace rivod::script {

/// A routine that a component's member function gave to a script, and that has not been started.
class HeldRoutine {
public:
    HeldRoutine(engine::Handle<engine::Component> owner, engine::Routine routine)
        : m_owner(owner), m_routine(std::move(routine)) {}

    /// Runs it on the component that gave it. Throws Error the second time, and once that component is gone.
    engine::RoutineId Start();

private:
    engine::Handle<engine::Component> m_owner;
    std::optional<engine::Routine> m_routine;
};

}  // namespace rivod::script
