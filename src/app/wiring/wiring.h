#pragma once

namespace rivod::app {

/// Plugs the classes of the higher floors into the ports of the lower ones. Each runtime needs it once.
void WireFloors();

void WireInterface();
void WireLaunch();
void WireScenes();
void WireBinding();

/// Whether the game's scripts were stopped as a whole in this runtime, which must then give way to a fresh one.
bool ScriptsWereStopped();
/// Shows the client's own box that says that the game's scripts were stopped; its button quits.
void ShowScriptsStopped();

}  // namespace rivod::app
