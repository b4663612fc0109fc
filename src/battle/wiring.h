#pragma once

namespace rivod {

/// Provides the timeline module, the stage's roots, its effects and its pause to the lower floors. Call it before the
/// game manager is made.
void WireBattleIntoLowerFloors();

}  // namespace rivod
