#pragma once

#include <filesystem>

namespace rivod::drive {

class Driver;

/// Runs a scenario in a Lua machine of its own, where the table `drive` steers the driver and `require` looks beside
/// the file. Throws its failure as Error, with a traceback.
void RunScenario(Driver& driver, const std::filesystem::path& file);

}  // namespace rivod::drive
