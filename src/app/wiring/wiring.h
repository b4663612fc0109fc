#pragma once

namespace rivod::app {

/// Plugs the classes of the higher floors into the ports of the lower ones. Each runtime needs it once.
void WireFloors();

void WireInterface();
void WireLaunch();
void WireScenes();
void WireBinding();

}  // namespace rivod::app
