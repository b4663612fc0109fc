#pragma once

// For this folder's .cpp files only.

#include <recastnavigation/DetourCrowd.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/navigation.h"

namespace rivod::engine {

class NavMesh;
class NavWalker;

/// A point and the polygon that it lies on.
struct NavPoint {
    dtPolyRef polygon = 0;
    Vector3 position;
};

/// A navigation mesh in use: its own copy in Detour, with the ground that obstacles have closed and the crowd on it.
class NavField {
public:
    static constexpr int kLongestRoute = 1024;
    static constexpr int kMostCorners = 128;

    /// The polygons from a start to `end`. They last until the next search.
    struct Route {
        std::span<const dtPolyRef> polygons;
        Vector3 end;
        bool complete = false;
    };

    explicit NavField(const NavMesh& mesh);

    std::optional<NavPoint> Nearest(Vector3 position, float radius) const;
    /// Ends as near to the goal as one can get.
    Route FindRoute(const NavPoint& start, const NavPoint& goal);
    NavPath FindPath(const NavPoint& start, Vector3 goal);

    float WalkerRadius() const { return m_walkerRadius; }
    /// Closes the ground under these and opens that under any others. True when that changed something.
    bool SetObstacles(std::span<const NavObstacle::Footprint> obstacles);

    // For walkers.
    void Join(NavWalker& walker);
    void Leave(NavWalker& walker);
    dtCrowdAgent& AgentOf(const NavWalker& walker);
    dtNavMeshQuery* Query() { return &m_query; }
    const dtQueryFilter* Filter() const { return &m_filter; }

    /// Moves every walker by the velocity that it asked for, and out of the others' way.
    void MoveCrowd(float seconds);

private:
    void ResizeCrowd(int capacity);
    void AddToCrowd(NavWalker& walker);

    dtNavMesh m_mesh;
    dtNavMeshQuery m_query;
    dtQueryFilter m_filter;
    dtCrowd m_crowd;
    float m_walkerRadius;
    /// The middle of each polygon that was cut out for an obstacle.
    std::vector<NavPoint> m_switchable;
    std::vector<NavWalker*> m_walkers;
    std::array<dtPolyRef, kLongestRoute> m_route{};
};

}  // namespace rivod::engine
