/*
 * Fills the ports of the lower floors by calling the wiring function of each higher floor in turn;
 * it keeps no state of its own.
 */
#include "app/wiring/wiring.h"

#include "battle/wiring.h"
#include "characters/wiring.h"
#include "login/wiring.h"
#include "resources/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireResourcesIntoFramework();
    WireInterface();
    WireLaunch();
    WireLoginIntoLowerFloors();
    WireCharactersIntoLowerFloors();
    WireBattleIntoLowerFloors();
    WireScenes();
    WireBinding();
}

}  // namespace rivod::app
