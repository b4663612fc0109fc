#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace rivod {

/// "ui/panels/login.host3d" gives "login".
std::string FullABNameToShortABName(std::string_view fullName);
/// "Assets/Res/icon.png" gives "icon".
std::string FullAssetNameToShortAssetName(std::string_view fullName);

/// A named instance of a template at its parent's origin, unrotated and unscaled; empty for no template.
engine::Handle<engine::SceneObject> InstantiateObject(engine::Handle<engine::SceneObject> prefab, std::string name,
                                                      engine::Handle<engine::Transform> parent = {});

}  // namespace rivod
