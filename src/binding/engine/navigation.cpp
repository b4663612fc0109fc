/*
 * Binds path finding for scripts: path results, the queries on Navigation, and the obstacle and
 * agent components. Agent state such as velocity and remaining distance is read-only, while
 * movement is driven through methods such as SetDestination and Warp. Four tuning values pass
 * through FiniteField accessors instead of being bound as raw fields.
 */
#include "engine/navigation/navigation.h"
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"

namespace rivod::binding {

using namespace engine;

// Each alias pairs one member of NavAgent with a label, and its Read and Write become the
// property's getter and setter below. Binding such a member with Field instead would bypass Write.
RIVOD_BINDING(HostEngine_NavigationWrap) {
    using Speed = FiniteField<&NavAgent::speed, "speed">;
    using Acceleration = FiniteField<&NavAgent::acceleration, "acceleration">;
    using AngularSpeed = FiniteField<&NavAgent::angularSpeed, "angular speed">;
    using StoppingDistance = FiniteField<&NavAgent::stoppingDistance, "stopping distance">;
    // Both members lack a setter, so scripts can inspect a path but not replace its corners.
    Class<NavPath>(state, "HostEngine.NavPath")
        .Property<&NavPath::IsValid>("isValid")
        .Property<&NavPath::corners>("corners");
    Library(state, "HostEngine.Navigation")
        .Function<&Navigation::SamplePosition>("SamplePosition")
        .Function<&Navigation::CalculatePath>("CalculatePath");
    Class<NavObstacle, Component>(state, "HostEngine.NavObstacle");
    Class<NavAgent, Component>(state, "HostEngine.NavAgent")
        .Function<&NavAgent::SetDestination>("SetDestination")
        .Function<&NavAgent::ResetPath>("ResetPath")
        .Function<&NavAgent::Stop>("Stop")
        .Function<&NavAgent::Resume>("Resume")
        .Function<&NavAgent::Warp>("Warp")
        .Function<&NavAgent::Move>("Move")
        .Property<&NavAgent::Destination>("destination")
        .Property<&NavAgent::HasPath>("hasPath")
        .Property<&NavAgent::RemainingDistance>("remainingDistance")
        .Property<&NavAgent::Velocity>("velocity")
        .Property("speed", &Speed::Read, &Speed::Write)
        .Property("acceleration", &Acceleration::Read, &Acceleration::Write)
        .Property("angularSpeed", &AngularSpeed::Read, &AngularSpeed::Write)
        .Property("stoppingDistance", &StoppingDistance::Read, &StoppingDistance::Write)
        .Field<&NavAgent::updateRotation>("updateRotation");
}

}  // namespace rivod::binding
