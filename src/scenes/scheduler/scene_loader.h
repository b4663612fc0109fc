#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod {

/// One additively loaded scene, which is shown and hidden through the roots that it was loaded with.
class SceneLoader {
public:
    explicit SceneLoader(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return m_sceneName; }
    bool IsLoaded() const { return m_isLoaded && m_scene.IsLoaded(); }
    float LoadProgress() const { return m_progress; }

    /// Leaves the scene hidden. One that can't be had is logged, and stays unloaded. This must outlive the routine.
    engine::Routine LoadScene();
    /// Also cancels a load.
    void UnloadScene();
    void SetVisible(bool visible) const;
    /// False when the scene is not loaded.
    bool MakeActive() const;

    /// By a path that starts with a root's name; sees inactive objects too.
    engine::Handle<engine::SceneObject> Find(std::string_view path) const;

private:
    class BundleHold;

    void SetUpScene();

    std::string m_sceneName;
    std::shared_ptr<BundleHold> m_bundle;
    engine::Scene m_scene;
    std::vector<engine::Handle<engine::SceneObject>> m_roots;
    bool m_isLoaded = false;
    float m_progress = 0;
};

/// The scenes that are shown together under one alias.
class SceneBundle {
public:
    using Loader = std::shared_ptr<SceneLoader>;

    /// Both pass over a scene that is here already.
    void Add(const Loader& loader);
    void AddAll(const SceneBundle& other);
    /// Null when there is none of that name.
    Loader Find(std::string_view sceneName) const;

    // An empty bundle counts as fully loaded.
    bool IsLoaded() const;
    float LoadProgress() const;

    /// One after the other. This must outlive the routine.
    engine::Routine LoadScene() const;
    void UnloadScene() const;
    void SetVisible(bool visible) const;
    /// Hides the scenes that `shown` does not hold.
    void HideAllBut(const SceneBundle& shown) const;

    /// Becomes the engine's active scene.
    Loader MainScene;
    bool NeedPreload = false;

private:
    /// A copy to walk: showing and hiding run the scenes' own code, which may register more.
    std::vector<Loader> Loaders() const { return m_kLoaders; }

    std::vector<Loader> m_kLoaders;
};

}  // namespace rivod
