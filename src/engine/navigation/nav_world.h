#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/navigation/nav_field.h"

namespace rivod::engine {

class NavAgent;
class NavSurface;

/// The service that knows every surface, obstacle and agent, and moves the agents in each frame.
class NavWorld {
public:
    struct Place {
        std::shared_ptr<NavField> field;
        NavPoint point;
    };

    NavWorld();

    /// For a surface that is new, was enabled or disabled, or has another mesh.
    void Refresh(NavSurface& surface);
    void Remove(NavSurface& surface);
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);

    /// The nearest point on the meshes that serve a scene: its own if it has any, enabled or not, so that a hidden
    /// scene's agents never step onto another's ground; else the active scene's enabled ones; else all that are.
    std::optional<Place> Nearest(const Scene& scene, Vector3 position, float radius);
    /// Carries switched obstacles over to the meshes and the agents on them. Nearest does this too.
    void ApplyObstacles();

private:
    struct Surface {
        Handle<NavSurface> component;
        /// Null while it is disabled.
        std::shared_ptr<NavField> field;
    };

    bool Serves(const Surface& surface, const Scene& scene) const;
    void Step();

    std::vector<Surface> m_surfaces;
    std::vector<NavObstacle*> m_obstacles;
    std::vector<NavAgent*> m_agents;
    bool m_obstaclesChanged = false;
};

}  // namespace rivod::engine
