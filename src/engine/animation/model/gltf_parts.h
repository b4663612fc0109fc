#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace rivod::engine {

class GltfFile;

// Each makes an asset of one entry of the file, and throws Error for corrupt content.

/// A sub-mesh for each primitive. `skin` is -1 for a rigid mesh.
std::shared_ptr<Mesh> ReadGltfMesh(const GltfFile& file, int index, int skin);
std::shared_ptr<Texture> ReadGltfTexture(const GltfFile& file, int index);
std::shared_ptr<Material> ReadGltfMaterial(const GltfFile& file, int index,
                                           const std::vector<std::shared_ptr<Texture>>& textures, ReadContext& context);
/// `nodePaths` has an entry for each node, empty for one that is not in the scene.
std::shared_ptr<AnimationClip> ReadGltfClip(const GltfFile& file, int index, const std::vector<std::string>& nodePaths);

}  // namespace rivod::engine
