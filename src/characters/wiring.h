#pragma once

namespace rivod {

/// Provides the camera module and the actor component to the lower floors. Call it before the game manager is made.
void WireCharactersIntoLowerFloors();

}  // namespace rivod
