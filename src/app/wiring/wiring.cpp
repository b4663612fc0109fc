#include "app/wiring/wiring.h"

#include "resources/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireResourcesIntoFramework();
    WireInterface();
    WireBinding();
}

}  // namespace rivod::app
