#include "app/wiring/wiring.h"

#include "resources/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireResourcesIntoFramework();
    WireInterface();
    WireLaunch();
    WireBinding();
}

}  // namespace rivod::app
