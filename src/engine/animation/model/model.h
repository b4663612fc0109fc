#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace rivod::engine {

/// Reads a glTF 2.0 file, as text or binary, with all its data inside, and turns it left-handed by negating x.
/// Gives a Template, then the clips, meshes and materials. Throws Error for anything corrupt.
std::vector<std::shared_ptr<Asset>> LoadModel(const AssetSource& source);

}  // namespace rivod::engine
