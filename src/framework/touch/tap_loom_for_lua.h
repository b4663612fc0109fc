#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "script/values.h"

namespace rivod {

/// Named taps on the 3D scene for scripts. A tap that is not over the interface calls each function with the object
/// that a ray from the chosen camera hits.
class TapLoomForLua {
public:
    /// Throws Error for a name in use, unless the machine that registered it has been closed.
    static void AddClick(const std::string& name, ScriptFunctionRef function);
    static void RemoveClick(const std::string& name);
    static void SetMainCamera(engine::Handle<engine::SceneObject> cameraObject);
};

}  // namespace rivod
