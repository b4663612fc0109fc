#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace rivod::engine {

/// A scene on its way in.
class SceneRequest : public Operation {
public:
    /// While false, the load waits at a progress of 0.9.
    virtual void AllowActivation(bool allow) = 0;
    /// There from the start. It turns invalid when the load fails or is cancelled.
    virtual const Scene& Result() const = 0;
};

/// Whether the package itself holds the scene, so that no bundle need be opened for it.
bool IsBuiltinScene(const std::string& name);

/// Loads a scene of the package or of an open bundle now: its objects are created and enabled, then the loaded event
/// is raised. `Single` first unloads every other scene and makes this the active one. An unknown name or bad content
/// is logged, changes nothing and gives an invalid scene.
Scene LoadScene(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);

/// The same in a later frame. For an unknown name, which is logged, it gives null.
std::shared_ptr<SceneRequest> LoadSceneAsync(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);

/// Unloads in the next frame.
std::shared_ptr<Operation> UnloadSceneAsync(const Scene& scene);

}  // namespace rivod::engine
