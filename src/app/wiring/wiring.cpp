#include "app/wiring/wiring.h"

#include "resources/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireResourcesIntoFramework();
    WireBinding();
}

}  // namespace rivod::app
