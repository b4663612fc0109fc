#pragma once

namespace rivod {

/// Under which root a pool's instances hang.
enum class PoolRootType { ACTOR, SKILL, OTHER };

}  // namespace rivod
