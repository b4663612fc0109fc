#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace rivod::engine {

/// Reads a glTF 2.0 file, as text or binary, with all its data inside, and turns it left-handed by negating x.
/// Gives a Template, then the clips, meshes and materials. Throws Error for anything corrupt.
std::vector<std::shared_ptr<Asset>> LoadModel(const AssetSource& source);
/// A .gltf file whose buffers and pictures lie beside it, at `path` in its bundle, with those files written into it,
/// so that the packed model needs no other file. Throws Error, naming it, for one that `findFile` does not have.
std::string EmbedFilesBeside(std::string_view bytes, std::string_view path,
                             const std::function<const std::string*(std::string_view)>& findFile);

}  // namespace rivod::engine
