#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod::engine {

namespace detail {

struct SceneData : std::enable_shared_from_this<SceneData> {
    enum class State { Loading, Loaded, Unloaded };

    std::string name;
    State state = State::Loading;
    // A linked list, so that a root comes and goes at a cost that doesn't depend on the others.
    SceneObject* firstRoot = nullptr;
    SceneObject* lastRoot = nullptr;
    int rootCount = 0;
};

int NextInstanceId();

}  // namespace detail

/// The engine's own view of scenes, trees and life cycles. Game code uses SceneObject, Transform and Scenes.
class World {
public:
    World();
    ~World();
    static World& Get();

    // Trees.
    /// The last child of `parent`, or else a root of `scene`.
    SceneObject& NewObject(std::string name, SceneObject* parent, detail::SceneData& scene);
    Component& AddComponent(SceneObject& object, const ComponentType& type);
    /// A copy that is in place but has heard no callback yet: follow with AfterRead and RefreshActivation. `suffix`
    /// is appended to the name of the copy's root. A copy is made whole or not at all: one that is refused, before
    /// its first object or as it is made, leaves nothing behind and holds no charge.
    SceneObject& Clone(SceneObject& original, SceneObject* parent, detail::SceneData& scene,
                       std::string_view suffix = {});
    void AfterRead(SceneObject& root);
    void Reparent(SceneObject& object, SceneObject* parent, bool keepWorldPose);
    void MoveRoot(SceneObject& root, detail::SceneData& scene);
    void SetSiblingIndex(SceneObject& object, int index);
    void NotifyChildrenChanged(SceneObject* parent);
    static void CopyWorldPose(const Transform& from, Transform& to);
    static SceneObject& RootOf(SceneObject& object);
    static void SetSource(SceneObject& object, std::shared_ptr<void> source);
    static void SetTemplate(SceneObject& root, std::weak_ptr<void> owner);
    /// Tells the transform whether a component of its object watches it: invalidation reads that without the object.
    static void NoteWatchers(SceneObject& object);

    // Life cycle.
    void RefreshActivation(SceneObject& object);
    /// Calls whichever of OnCreate, OnEnable and OnDisable is due.
    void Synchronise(Component& component);
    void DestroyLater(Handle<Entity> entity, float delay);
    void DestroyNow(Entity& entity);

    // The frame.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestroys();
    /// Only between frames.
    void FreeMemory();
    void NotifyPause(bool paused);
    void NotifyQuit();
    void Delist(Component& component, Component::Pass pass);

    // Scenes.
    detail::SceneData& ActiveScene() { return *m_active.m_data; }
    detail::SceneData& KeptScene() { return *m_kept; }
    /// Where the roots of templates lie. It never finishes loading, so nothing in it is ever active.
    detail::SceneData& Templates() { return *m_templates; }
    static detail::SceneData& DataOf(const Scene& scene) { return *scene.m_data; }
    Scene SceneOf(SceneObject& object);
    /// A scene whose objects stay inactive until FinishLoading.
    Scene BeginLoading(std::string name);
    void FinishLoading(const Scene& scene, SceneLoadMode mode);
    void Unload(Scene scene);
    void SetActiveScene(const Scene& scene);
    static std::vector<Handle<SceneObject>> RootsOf(const detail::SceneData& scene);
    /// Destroys every object outside the templates.
    void DestroyScenes();

private:
    friend class Scenes;

    /// The components of one order in one pass. Those that leave are nulled and swept out before the next run.
    struct UpdateList {
        std::vector<Component*> components;
        bool hasGaps = false;
    };
    struct PendingDestroy {
        Handle<Entity> entity;
        double due;
    };

    /// Makes the links between transforms follow the object's list of children.
    static void ChainChildren(SceneObject& parent);
    static void Link(SceneObject& object, SceneObject* parent, detail::SceneData& scene);
    static void Unlink(SceneObject& object);
    /// Charges the class's cost and `held` more, for what a copy's fields bring with them.
    static Component& Make(const ComponentType& type, SceneObject& object, std::size_t held = 0);
    static void CopyPose(const Transform& from, Transform& to);
    static void CheckDepth(const SceneObject* parent, const SceneObject* subtree);
    static void Collect(SceneObject& root, std::vector<Component*>& components);
    Component& ReplaceTransform(SceneObject& object, Transform& replacement);
    struct CopyMeter;
    /// Makes the copy a child of `parent` as soon as it exists, so that Discard finds all of a copy that stopped.
    SceneObject& CopyTree(SceneObject& original, SceneObject* parent, std::string name, CopyMeter& meter);
    /// Deletes a copy that nothing has seen yet: in no scene, and with no callback heard.
    static void Discard(SceneObject& copy);

    void SpreadActivation(SceneObject& object, std::vector<Component*>& changed);
    void SynchroniseAll(const std::vector<Component*>& components);
    void Enlist(Component& component);
    template <void (Component::*Callback)()>
    void RunPass(Component::Pass pass);
    void Finalise(Component& component);
    void DestroyComponent(Component& component);
    void DestroyObject(SceneObject& object);
    static void MarkDying(SceneObject& object);
    void Bury(SceneObject& object);
    void Bury(Component& component);
    void DestroyRoots(detail::SceneData& scene);
    std::vector<Component*> CreatedComponents();

    std::vector<Scene> m_scenes;
    Scene m_active;
    std::shared_ptr<detail::SceneData> m_kept;
    std::shared_ptr<detail::SceneData> m_templates;
    Scenes::Events m_events;

    std::array<std::map<int, UpdateList>, Component::kPassCount> m_passes;
    std::vector<Handle<Component>> m_starts;
    /// Kept for its capacity, so that switching a pooled object allocates nothing.
    std::vector<Component*> m_spareList;
    std::vector<PendingDestroy> m_destroys;
    std::vector<std::unique_ptr<Entity>> m_buried;
};

/// A layer given by name or number. Throws Error for an unknown one.
int ReadLayer(const base::Json& json);

/// False from the moment an entity is destroyed, although its memory lasts until the frame is over.
inline bool IsLive(Entity& entity) {
    return static_cast<bool>(Handle<Entity>(&entity));
}

}  // namespace rivod::engine
