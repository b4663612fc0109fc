#include "app/wiring/wiring.h"

namespace rivod::app {

void WireFloors() {}

}  // namespace rivod::app
