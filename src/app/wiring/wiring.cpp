#include "app/wiring/wiring.h"

#include "characters/wiring.h"
#include "resources/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireResourcesIntoFramework();
    WireInterface();
    WireLaunch();
    WireCharactersIntoLowerFloors();
    WireBinding();
}

}  // namespace rivod::app
