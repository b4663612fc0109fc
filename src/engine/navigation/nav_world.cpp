/*
 * Keeps the lists of surfaces, obstacles and agents, and runs the navigation step of each frame. A
 * usable surface gets a NavField of its own, which Nearest searches and Step moves. Changed
 * obstacles only set a flag, and ApplyObstacles does the work once, however many have changed.
 */
#include "engine/navigation/nav_world.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/walker.h"

namespace rivod::engine {

NavWorld::NavWorld() {
    Runtime::Current().AddSystem(Phase::Navigation, [this] { Step(); });
}

void NavWorld::Refresh(NavSurface& surface) {
    // Removing first means that a surface never has two entries, and that agents lose their
    // walkers on the old field.
    Remove(surface);
    const bool usable = surface.IsActiveAndEnabled() && surface.SharedMesh();
    // An unusable surface keeps an entry with a null field, because Serves counts it as its
    // scene's own.
    m_surfaces.push_back({&surface, usable ? std::make_shared<NavField>(*surface.SharedMesh()) : nullptr});
    // A new field has all its obstacle ground open.
    m_obstaclesChanged = true;
}

void NavWorld::Remove(NavSurface& surface) {
    const auto found = std::ranges::find(m_surfaces, Handle<NavSurface>(&surface), &Surface::component);
    if (found == m_surfaces.end()) return;
    for (NavAgent* agent : m_agents) {
        if (agent->m_walker && &agent->m_walker->Field() == found->field.get()) agent->m_walker.reset();
    }
    m_surfaces.erase(found);
}

void NavWorld::Add(NavObstacle& obstacle) {
    m_obstacles.push_back(&obstacle);
    m_obstaclesChanged = true;
}

void NavWorld::Remove(NavObstacle& obstacle) {
    std::erase(m_obstacles, &obstacle);
    m_obstaclesChanged = true;
}

void NavWorld::Add(NavAgent& agent) {
    m_agents.push_back(&agent);
}

void NavWorld::Remove(NavAgent& agent) {
    std::erase(m_agents, &agent);
}

bool NavWorld::Serves(const Surface& surface, const Scene& scene) const {
    const auto sceneOf = [](const Surface& other) { return other.component->Object()->GetScene(); };
    if (!surface.field) return false;
    // A scene with any entry, even a disabled one, is served by its own surfaces alone.
    if (std::ranges::count(m_surfaces, scene, sceneOf) > 0) return sceneOf(surface) == scene;
    const Scene active = Scenes::Active();
    return sceneOf(surface) == active || std::ranges::none_of(m_surfaces, [&](const Surface& other) {
               return other.field && sceneOf(other) == active;
           });
}

std::optional<NavWorld::Place> NavWorld::Nearest(const Scene& scene, Vector3 position, float radius) {
    ApplyObstacles();
    std::optional<Place> nearest;
    for (const Surface& surface : m_surfaces) {
        const std::optional<NavPoint> point =
            Serves(surface, scene) ? surface.field->Nearest(position, radius) : std::nullopt;
        if (!point) continue;
        nearest = Place{surface.field, *point};
        // The radius shrinks to the best distance so far: after a hit 2 away, the next mesh is
        // searched only within 2.
        radius = Vector3::Distance(position, point->position);
    }
    return nearest;
}

void NavWorld::ApplyObstacles() {
    // Clears the flag as it reads it, so further calls cost nothing until something changes.
    if (!std::exchange(m_obstaclesChanged, false)) return;
    for (const Surface& surface : m_surfaces) {
        if (!surface.field) continue;
        std::vector<NavObstacle::Footprint> footprints;
        for (const NavObstacle* obstacle : m_obstacles) {
            if (Serves(surface, obstacle->Object()->GetScene()))
                footprints.push_back(obstacle->WorldFootprint(surface.field->WalkerRadius()));
        }
        // Agents are marked stale only if a polygon of their field really switched.
        if (!surface.field->SetObstacles(footprints)) continue;
        for (NavAgent* agent : m_agents) {
            if (agent->m_walker && &agent->m_walker->Field() == surface.field.get()) agent->m_stale = true;
        }
    }
}

void NavWorld::Step() {
    // Moving a transform runs no game code, so the lists stay as they are.
    const float seconds = Time::Delta();
    // All agents begin before any crowd moves, and end after all crowds have, so none works with a
    // half-moved crowd.
    for (NavAgent* agent : m_agents) base::Guarded([&] { agent->BeginFrame(seconds); });
    // With no time passed, agents still begin their frame, but nothing moves.
    if (seconds <= 0) return;
    for (const Surface& surface : m_surfaces) {
        if (surface.field) surface.field->MoveCrowd(seconds);
    }
    for (NavAgent* agent : m_agents) agent->EndFrame(seconds);
}

}  // namespace rivod::engine
