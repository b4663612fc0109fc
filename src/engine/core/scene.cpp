/*
 * Finds, creates, activates, loads, unloads and empties scenes. A Scene is a handle to shared data
 * whose state decides whether it counts as valid or loaded, and the Scenes functions pass their
 * work to the World, which holds the list and the active scene. Callbacks may create, destroy or
 * unload things midway, so the loops walk copies and check again before they act.
 */
#include "engine/core/scene.h"

#include "base/log.h"
#include "engine/core/world.h"

namespace rivod::engine {

using State = detail::SceneData::State;

// Unload marks the shared data, so every copy of the handle turns invalid at once. A scene that is
// still loading is valid but not loaded.
bool Scene::IsValid() const {
    return m_data && m_data->state != State::Unloaded;
}

bool Scene::IsLoaded() const {
    return m_data && m_data->state == State::Loaded;
}

std::string Scene::Name() const {
    return m_data ? m_data->name : std::string();
}

std::vector<Handle<SceneObject>> Scene::Roots() const {
    return m_data ? World::RootsOf(*m_data) : std::vector<Handle<SceneObject>>();
}

int Scene::RootCount() const {
    return m_data ? m_data->rootCount : 0;
}

Scenes::Events& Scenes::On() {
    return World::Get().m_events;
}

Scene Scenes::Active() {
    return World::Get().m_active;
}

bool Scenes::SetActive(const Scene& scene) {
    if (!scene.IsLoaded() || scene.m_data == World::Get().m_kept) return false;
    World::Get().SetActiveScene(scene);
    return true;
}

Scene Scenes::Find(std::string_view name) {
    const std::vector<Scene>& scenes = World::Get().m_scenes;
    // Among scenes of the same name the one listed first wins, even if it is still loading.
    const auto found = std::ranges::find(scenes, name, &Scene::Name);
    return found == scenes.end() ? Scene() : *found;
}

std::vector<Scene> Scenes::All() {
    return World::Get().m_scenes;
}

Scene Scenes::CreateEmpty(std::string name) {
    Scene scene = World::Get().BeginLoading(std::move(name));
    // Marked loaded here without FinishLoading, so it neither becomes active nor raises the loaded
    // event.
    scene.m_data->state = State::Loaded;
    return scene;
}

void Scenes::Unload(const Scene& scene) {
    World::Get().Unload(scene);
}

void Scenes::MoveTo(Handle<SceneObject> object, const Scene& scene) {
    if (!scene.IsLoaded()) throw base::Error("{0} can't be moved to a scene that is not loaded", object->Name());
    object->GetTransform()->SetParent({});
    // Both are tested again, since either may have gone while the object left its parent.
    if (object && scene.IsLoaded()) World::Get().MoveRoot(*object, *scene.m_data);
}

std::vector<Handle<SceneObject>> World::RootsOf(const detail::SceneData& scene) {
    std::vector<Handle<SceneObject>> roots;
    for (SceneObject* root = scene.firstRoot; root; root = root->m_nextRoot) roots.emplace_back(root);
    return roots;
}

Scene World::SceneOf(SceneObject& object) {
    detail::SceneData* scene = RootOf(object).m_scene;
    return !scene || scene == m_templates.get() ? Scene() : Scene(scene->shared_from_this());
}

Scene World::BeginLoading(std::string name) {
    auto data = std::make_shared<detail::SceneData>();
    data->name = std::move(name);
    return m_scenes.emplace_back(Scene(std::move(data)));
}

void World::FinishLoading(const Scene& scene, SceneLoadMode mode) {
    if (mode == SceneLoadMode::Single) {
        // The active scene is spared here and only emptied below, so that one is active until the
        // new one takes over. With A active, B loaded and C arriving, B is unloaded, A emptied, C
        // made active, and A unloaded last.
        for (const Scene& other : std::vector(m_scenes)) {
            if (other.IsLoaded() && other != m_active) Unload(other);
        }
        // What the old scene's last callbacks create still belongs to it, and goes with it.
        DestroyRoots(ActiveScene());
    }
    // The callbacks above may have unloaded the very scene that was loading; then the load ends
    // here.
    if (!scene.IsValid()) return;
    scene.m_data->state = State::Loaded;
    if (mode == SceneLoadMode::Single) {
        // Replaced before the unloading: Unload would otherwise find the old scene active and pick
        // or create another.
        const Scene previous = std::exchange(m_active, scene);
        Unload(previous);
        base::Guarded([&] { m_events.activeChanged(previous, scene); });
    }
    std::vector<Component*> changed;
    for (const Handle<SceneObject> root : scene.Roots()) SpreadActivation(*root, changed);
    SynchroniseAll(changed);
    if (scene.IsLoaded()) base::Guarded([&] { m_events.loaded(scene, mode); });
}

void World::SetActiveScene(const Scene& scene) {
    const Scene previous = std::exchange(m_active, scene);
    if (previous != scene) base::Guarded([&] { m_events.activeChanged(previous, scene); });
}

void World::Unload(Scene scene) {
    // A scene that isn't listed is left alone, which also ends a second Unload of the same scene
    // from a callback.
    if (std::erase(m_scenes, scene) == 0) return;
    const bool wasLoaded = scene.IsLoaded();
    // Marked before its roots go, so that their callbacks see it as invalid and MoveTo refuses it.
    scene.m_data->state = State::Unloaded;
    if (scene == m_active) {
        const auto next = std::ranges::find_if(m_scenes, &Scene::IsLoaded);
        // Some scene must stay active: the first loaded one left, or else a new one without a
        // name.
        SetActiveScene(next == m_scenes.end() ? Scenes::CreateEmpty("") : Scene(*next));
    }
    DestroyRoots(*scene.m_data);
    // A root that is in the middle of its own destruction must not be left pointing at the scene.
    for (const Handle<SceneObject> root : scene.Roots()) {
        Unlink(*root);
        Link(*root, nullptr, *m_kept);
    }
    if (wasLoaded) base::Guarded([&] { m_events.unloaded(scene); });
}

void World::DestroyRoots(detail::SceneData& scene) {
    // Keeps the data alive should a callback drop the last handle to it.
    const auto keep = scene.shared_from_this();
    // Passes repeat until one destroys nothing. If destroying A creates C, the first pass works
    // through its copy of the roots and the second takes C. Roots already dying are skipped, or
    // the loop might never end.
    for (bool found = true; std::exchange(found, false);) {
        for (const Handle<SceneObject> root : RootsOf(scene)) {
            if (!root || root->m_dying || root->m_scene != &scene) continue;
            DestroyObject(*root);
            found = true;
        }
    }
}

void World::DestroyScenes() {
    // Cleared first, so that no subscriber hears of the teardown.
    m_events = {};
    // Destroying roots in one scene may create some in another already emptied, hence the outer
    // loop.
    while (!SceneObject::AllRoots().empty()) {
        for (const Scene& scene : std::vector(m_scenes)) DestroyRoots(*scene.m_data);
        DestroyRoots(*m_kept);
    }
}

}  // namespace rivod::engine
