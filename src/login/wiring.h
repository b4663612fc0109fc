#pragma once

namespace rivod {

/// Gives the framework, the resources and the launch the login's classes, and the game manager its modules.
void WireLoginIntoLowerFloors();

}  // namespace rivod
