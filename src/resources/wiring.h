#pragma once

namespace rivod {

/// Gives the framework its scripts, tables, templates and sounds out of the bundles.
void WireResourcesIntoFramework();

}  // namespace rivod
