// How World takes components through their lives.
#include "engine/core/world.h"

#include "base/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace rivod::engine {
namespace {

// The one World that Get returns, set for as long as it lives.
World* current = nullptr;

}  // namespace

World::World() : m_kept(std::make_shared<detail::SceneData>()), m_templates(std::make_shared<detail::SceneData>()) {
    current = this;
    m_kept->name = "Kept";
    m_kept->state = detail::SceneData::State::Loaded;
    m_active = Scenes::CreateEmpty("");
}

World::~World() {
    m_events = {};
    DestroyRoots(*m_templates);
    FreeMemory();
    for (const Scene& scene : m_scenes) scene.m_data->state = detail::SceneData::State::Unloaded;
    // Stays set until here, so that callbacks and destructors run by the lines above can still
    // call Get.
    current = nullptr;
}

World& World::Get() {
    if (!current) throw base::Error("there is no runtime");
    return *current;
}

// An object is active when its parent is, its own switch is on and it isn't dying; for a root, a
// loaded scene stands in for the parent. Where the result stays the same the walk stops, since
// nothing below can differ because of it.
void World::SpreadActivation(SceneObject& object, std::vector<Component*>& changed) {
    const bool above = object.m_parent ? object.m_parent->m_activeInHierarchy
                                       : object.m_scene && object.m_scene->state == detail::SceneData::State::Loaded;
    const bool active = above && object.m_activeSelf && !object.m_dying;
    if (std::exchange(object.m_activeInHierarchy, active) == active) return;
    for (Component* component : object.m_components) {
        changed.push_back(component);
        if (!active && !component->m_routines.empty()) Scheduler::Get().MarkAllStopped(*component);
    }
    for (SceneObject* child : object.m_children) SpreadActivation(*child, changed);
}

void World::SynchroniseAll(const std::vector<Component*>& components) {
    for (Component* component : components) Synchronise(*component);
    Scheduler::Get().Sweep();
}

void World::RefreshActivation(SceneObject& object) {
    // The whole tree is switched before any callback runs, so that each sees where things will stand.
    std::vector<Component*> changed = std::exchange(m_spareList, {});
    SpreadActivation(object, changed);
    SynchroniseAll(changed);
    changed.clear();
    // A callback may come back into RefreshActivation, which then finds the spare list empty and
    // fills one of its own. Putting the cleared list back saves its capacity for the next switch.
    m_spareList = std::move(changed);
}

void World::Synchronise(Component& component) {
    const auto active = [&] { return component.m_object->m_activeInHierarchy && !component.m_dying; };
    // A change made inside OnCreate waits: the outer call works out the state again once OnCreate
    // is done, so a component that disables itself there gets no OnEnable.
    if (component.m_creating) return;
    if (!component.m_created && active()) {
        component.m_created = component.m_creating = true;
        base::Guarded([&] { component.OnCreate(); });
        component.m_creating = false;
    }
    const bool running = component.m_enabled && active();
    // Recorded before the callbacks, so that a call from inside OnEnable or OnDisable compares
    // with the new state and doesn't repeat it.
    if (std::exchange(component.m_running, running) == running) return;
    if (running) {
        Enlist(component);
        base::Guarded([&] { component.OnEnable(); });
    } else {
        for (int pass = 0; pass < Component::kPassCount; ++pass) Delist(component, Component::Pass(pass));
        base::Guarded([&] { component.OnDisable(); });
    }
}

void World::Enlist(Component& component) {
    // Until it has started, a component waits in m_starts and is in no pass; RunStarts calls this
    // again to put it there.
    if (!component.m_started) return m_starts.push_back(&component);
    for (int pass = 0; pass < Component::kPassCount; ++pass) {
        // Leaves out passes that the component is in already and those that its type marks idle:
        // with m_idlePasses at 2, pass 1 is skipped.
        if (component.m_passIndex[pass] >= 0 || component.m_type->m_idlePasses & 1u << pass) continue;
        auto& components = m_passes[pass][component.UpdateOrder()].components;
        component.m_passIndex[pass] = static_cast<int>(components.size());
        components.push_back(&component);
    }
}

// Leaves a hole instead of erasing, because RunPass may be walking this very list by index. The
// stored index belongs to the list of the component's order, so UpdateOrder must still give what
// it gave in Enlist.
void World::Delist(Component& component, Component::Pass pass) {
    const int index = std::exchange(component.m_passIndex[pass], -1);
    if (index < 0) return;
    UpdateList& list = m_passes[pass][component.UpdateOrder()];
    list.components[index] = nullptr;
    list.hasGaps = true;
}

void World::RunStarts() {
    // The size is read anew each time, so components that an OnStart brings in start in this same
    // run.
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        Component* component = m_starts[i].Get();
        // One that was disabled and enabled again before its start is queued twice; the second
        // entry finds it started and is passed over.
        if (!component || !component->m_running || component->m_started) continue;
        component->m_started = true;
        // Comes before OnStart, so that a component that disables itself there is taken out of the
        // passes again.
        Enlist(*component);
        base::Guarded([&] { component->OnStart(); });
    }
    m_starts.clear();
}

template <void (Component::*Callback)()>
void World::RunPass(Component::Pass pass) {
    for (auto& [order, list] : m_passes[pass]) {
        std::vector<Component*>& components = list.components;
        if (std::exchange(list.hasGaps, false)) {
            std::erase(components, nullptr);
            for (std::size_t i = 0; i < components.size(); ++i) components[i]->m_passIndex[pass] = static_cast<int>(i);
        }
        // The count is fixed beforehand, so what a callback adds to this list waits for the next
        // run of the pass. What it takes out has become null.
        for (std::size_t i = 0, count = components.size(); i < count; ++i) {
            if (Component* component = components[i]) base::Guarded([&] { (component->*Callback)(); });
        }
    }
}

void World::RunFixedUpdates() {
    RunPass<&Component::OnFixedUpdate>(Component::kFixedUpdate);
}

void World::RunUpdates() {
    RunPass<&Component::OnUpdate>(Component::kUpdate);
}

void World::RunLateUpdates() {
    RunPass<&Component::OnLateUpdate>(Component::kLateUpdate);
}

std::vector<Component*> World::CreatedComponents() {
    std::vector<Component*> components;
    for (const Handle<SceneObject> root : SceneObject::AllRoots()) Collect(*root, components);
    std::erase_if(components, [](Component* one) { return !one->m_created || !one->m_object->m_activeInHierarchy; });
    return components;
}

void World::NotifyPause(bool paused) {
    for (Component* component : CreatedComponents()) {
        // An earlier callback may have destroyed this one since the list was made. Bury puts off
        // the delete until FreeMemory, so the pointer can still be asked.
        if (IsLive(*component)) base::Guarded([&] { component->OnApplicationPause(paused); });
    }
}

void World::NotifyQuit() {
    for (Component* component : CreatedComponents()) {
        if (IsLive(*component)) base::Guarded([&] { component->OnApplicationQuit(); });
    }
}

void World::DestroyLater(Handle<Entity> entity, float delay) {
    // Due by scaled time, so the wait stands still while the scale is 0. A delay of 2.5 at 10
    // seconds is due at 12.5; a negative or not-a-number delay counts as 0.
    m_destroys.push_back({entity, Time::PreciseNow() + (delay > 0 ? delay : 0)});
}

void World::RunDestroys() {
    for (std::size_t i = 0; i < m_destroys.size(); ++i) {
        // Copied, since a callback that calls DestroyLater may move the list. What it adds without
        // a delay goes in this same run.
        const auto [entity, due] = m_destroys[i];
        if (entity && due <= Time::PreciseNow()) DestroyNow(*entity);
    }
    std::erase_if(m_destroys, [](const PendingDestroy& pending) { return !pending.entity; });
}

void World::DestroyNow(Entity& entity) {
    if (auto* object = dynamic_cast<SceneObject*>(&entity)) return DestroyObject(*object);
    DestroyComponent(static_cast<Component&>(entity));
}

// Marking it as dying makes Synchronise switch it off, so OnDisable comes before OnDestroy.
// OnDestroy runs only for a component that had its OnCreate, and only once.
void World::Finalise(Component& component) {
    component.m_dying = true;
    Synchronise(component);
    if (!component.m_routines.empty()) component.StopAllRoutines();
    if (std::exchange(component.m_created, false)) base::Guarded([&] { component.OnDestroy(); });
}

void World::DestroyComponent(Component& component) {
    if (component.m_dying) return;
    Finalise(component);
    // A callback may have destroyed the component, or the object that holds it, in the meantime.
    if (!IsLive(component)) return;
    std::erase(component.m_object->m_components, &component);
    Bury(component);
}

void World::DestroyObject(SceneObject& object) {
    if (object.m_dying) return;
    MarkDying(object);
    // Switches off the whole tree first, so every OnDisable in it comes before the first OnDestroy
    // below.
    RefreshActivation(object);

    // Callbacks may move further objects into the tree, or destroy one above it.
    std::vector<Component*> components;
    // The first round only collects. Finalise clears m_created, so finished components drop out
    // and the loop ends once a round finds no new ones.
    do {
        for (Component* component : components) Finalise(*component);
        if (!IsLive(object)) return;
        MarkDying(object);
        components.clear();
        Collect(object, components);
        std::erase_if(components, [](const Component* component) { return !component->m_created; });
    } while (!components.empty());

    SceneObject* parent = object.m_parent;
    Unlink(object);
    Bury(object);
    NotifyChildrenChanged(parent);
}

void World::MarkDying(SceneObject& object) {
    object.m_dying = true;
    for (SceneObject* child : object.m_children) MarkDying(*child);
}

void World::Bury(Component& component) {
    component.m_dying = true;
    component.Retire();
    m_buried.emplace_back(&component);
}

void World::Bury(SceneObject& object) {
    for (SceneObject* child : object.m_children) Bury(*child);
    for (Component* component : object.m_components) Bury(*component);
    object.m_children.clear();
    // Cleared together with m_children, which the transform's own links have to match.
    if (object.m_transform) object.m_transform->m_firstChild = nullptr;
    object.m_components.clear();
    object.Retire();
    m_buried.emplace_back(&object);
}

// Each pointer is released before its delete, since the list may grow and move while a destructor
// runs.
void World::FreeMemory() {
    // A destructor may let go of a template, whose objects then join the list.
    for (std::size_t i = 0; i < m_buried.size(); ++i) delete m_buried[i].release();
    m_buried.clear();
}

}  // namespace rivod::engine
