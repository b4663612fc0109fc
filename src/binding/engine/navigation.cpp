#include "engine/navigation/navigation.h"
#include "binding/binding.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"

namespace rivod::binding {

using namespace engine;

RIVOD_BINDING(HostEngine_NavigationWrap) {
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
        .Field<&NavAgent::speed>("speed")
        .Field<&NavAgent::acceleration>("acceleration")
        .Field<&NavAgent::angularSpeed>("angularSpeed")
        .Field<&NavAgent::stoppingDistance>("stoppingDistance")
        .Field<&NavAgent::updateRotation>("updateRotation");
}

}  // namespace rivod::binding
