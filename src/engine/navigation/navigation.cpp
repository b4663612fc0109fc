/*
 * Looks up the nearest place on the navigation mesh for a point, and starts a path search from
 * that place on the field that holds it.
 */
#include "engine/navigation/navigation.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/navigation/nav_world.h"

namespace rivod::engine {

std::optional<Vector3> Navigation::SamplePosition(Vector3 position, float radius) {
    // An infinite radius passes, as only not-a-number is refused.
    if (!IsFinite(position) || std::isnan(radius)) {
        base::LogError("the point to sample is not a finite number");
        return std::nullopt;
    }
    const auto place = Service<NavWorld>().Nearest({}, position, radius);
    return place ? std::optional(place->point.position) : std::nullopt;
}

NavPath Navigation::CalculatePath(Vector3 from, Vector3 to) {
    if (!IsFinite(from) || !IsFinite(to)) {
        base::LogError("an end of the path is not a finite number");
        return {};
    }
    // Only the start is placed here; `to` goes to FindPath as given.
    const auto start = Service<NavWorld>().Nearest({}, from, kReach);
    return start ? start->field->FindPath(start->point, to) : NavPath();
}

}  // namespace rivod::engine
