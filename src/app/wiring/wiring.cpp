#include "app/wiring/wiring.h"

namespace rivod::app {

void WireFloors() {
    WireBinding();
}

}  // namespace rivod::app
