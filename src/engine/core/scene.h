#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "engine/core/handle.h"

namespace rivod::engine {

class SceneObject;

namespace detail {
struct SceneData;
}

enum class SceneLoadMode { Single, Additive };

/// Names a scene. It turns invalid, but keeps its name, when the scene is unloaded.
class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    /// False while it is still loading.
    bool IsLoaded() const;
    std::string Name() const;
    std::vector<Handle<SceneObject>> Roots() const;
    int RootCount() const;

    bool operator==(const Scene&) const = default;

private:
    friend class Scenes;
    friend class World;

    explicit Scene(std::shared_ptr<detail::SceneData> data) : m_data(std::move(data)) {}

    std::shared_ptr<detail::SceneData> m_data;
};

/// The scenes that exist. There is always an active one, which owns new objects. To load one, see scene_loading.h.
class Scenes {
public:
    struct Events {
        base::Action<Scene, SceneLoadMode> loaded;
        base::Action<Scene> unloaded;
        /// The previous and the new active scene.
        base::Action<Scene, Scene> activeChanged;
    };
    static Events& On();

    static Scene Active();
    /// False for a scene that is not loaded.
    static bool SetActive(const Scene& scene);
    /// Loading scenes included; invalid when there is none of that name.
    static Scene Find(std::string_view name);
    static std::vector<Scene> All();

    static Scene CreateEmpty(std::string name);
    /// Destroys its objects now. An absent scene is ignored, and one that is loading is cancelled.
    static void Unload(const Scene& scene);
    /// Makes the object a root of the scene.
    static void MoveTo(Handle<SceneObject> object, const Scene& scene);
};

}  // namespace rivod::engine
