#pragma once

namespace rivod {

/// Gives the resource facade its bundle start-up, and the framework what the launch learns from the file servers.
void WireLaunchIntoLowerFloors();

}  // namespace rivod
