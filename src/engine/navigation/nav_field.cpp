/*
 * Builds a Detour mesh from baked polygons, answers nearest-point and route queries on it and
 * moves a crowd over it. The constructor makes the mesh and the query and notes the polygons that
 * obstacles can close; SetObstacles later switches those by their flags, which searches read
 * through the filter. FindPath goes through Nearest and FindRoute, which share one query and one
 * route buffer, so each search overwrites the last route. The crowd is set up only when the first
 * walker joins.
 */
#include "engine/navigation/nav_field.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/walker.h"

namespace rivod::engine {
namespace {

// Detour's default filter passes a polygon that has at least one flag set, so 1 is open and 0 is
// closed to searches.
constexpr unsigned short kOpen = 1;
constexpr int kSearchNodes = 4096;
constexpr int kFirstCrowdSize = 32;
/// The crowd's neighbour grid counts four entries for each walker in 16 bits.
constexpr int kLargestCrowd = 8192;
/// Sets the cell size of that grid.
constexpr float kTypicalRadius = 0.6f;

void Succeed(bool done) {
    if (!done) throw base::Error("the navigation mesh can't be set up");
}

// Takes the first element of several lists, so they must not be empty; the checks in NavMesh's
// constructor see to that. Detour copies all the input into the tile, so the flags may go when
// this returns.
void Build(dtNavMesh& mesh, const NavPolygons& data) {
    std::vector<unsigned short> flags;
    // Ground under obstacles starts open too, until SetObstacles closes it.
    for (const std::uint8_t area : data.areas) flags.push_back(area == NavPolygons::kClosed ? 0 : kOpen);

    dtNavMeshCreateParams params{};
    params.verts = data.vertices.front().data();
    params.vertCount = static_cast<int>(data.vertices.size());
    // Detour reads twelve 16-bit numbers for each polygon, six corners and then six neighbours,
    // which is how Polygon lies in memory.
    params.polys = data.polygons.front().corners.data();
    params.polyFlags = flags.data();
    params.polyAreas = data.areas.data();
    params.polyCount = static_cast<int>(data.polygons.size());
    params.nvp = NavPolygons::kMostCorners;
    params.detailMeshes = &data.patches.front().firstVertex;
    params.detailVerts = &data.patchVertices.front().x;
    params.detailVertsCount = static_cast<int>(data.patchVertices.size());
    params.detailTris = reinterpret_cast<const unsigned char*>(data.patchTriangles.data());
    params.detailTriCount = static_cast<int>(data.patchTriangles.size());
    for (int axis = 0; axis < 3; ++axis) {
        params.bmin[axis] = data.grid.min[axis];
        params.bmax[axis] = data.grid.max[axis];
    }
    params.walkableRadius = data.grid.walkerRadius;
    params.walkableClimb = data.grid.walkerClimb;
    params.cs = data.grid.cellSize;
    params.ch = data.grid.cellHeight;
    params.buildBvTree = true;

    unsigned char* tile = nullptr;
    int size = 0;
    Succeed(dtCreateNavMeshData(&params, &tile, &size));
    // On success the mesh owns the tile and frees it. On failure it is still ours, so it is freed
    // before the throw.
    if (dtStatusSucceed(mesh.init(tile, size, DT_TILE_FREE_DATA))) return;
    dtFree(tile);
    Succeed(false);
}

void SetUpAvoidance(dtCrowd& crowd) {
    struct Effort {
        Avoidance level;
        unsigned char directions, rings, depth;
    };
    // A level tries at most (directions * rings + 1) * depth velocities for each walker: 11 for
    // Low and 66 for High.
    for (const Effort effort : {Effort{Avoidance::Low, 5, 2, 1},
                                {Avoidance::Medium, 5, 2, 2},
                                {Avoidance::Good, 7, 2, 3},
                                {Avoidance::High, 7, 3, 3}}) {
        // Slot 0 may have been overwritten by an earlier turn of the loop. That does no harm, as
        // every turn sets the same four fields again.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = effort.directions;
        params.adaptiveRings = effort.rings;
        params.adaptiveDepth = effort.depth;
        crowd.setObstacleAvoidanceParams(static_cast<int>(effort.level), &params);
    }
}

}  // namespace

NavField::NavField(const NavMesh& mesh) : m_walkerRadius(mesh.Polygons().grid.walkerRadius) {
    const NavPolygons& data = mesh.Polygons();
    Build(m_mesh, data);
    Succeed(dtStatusSucceed(m_query.init(&m_mesh, kSearchNodes)));

    // There is one tile, so a polygon's reference is the tile's base with the polygon's index in
    // the low bits. The const view is needed because Detour's other getTile is private.
    const dtPolyRef first = m_mesh.getPolyRefBase(std::as_const(m_mesh).getTile(0));
    for (dtPolyRef i = 0; i < data.polygons.size(); ++i) {
        if (data.areas[i] == NavPolygons::kClosed || data.areas[i] == NavPolygons::kOpenGround) continue;
        const int count = data.polygons[i].CornerCount();
        Vector3 sum;
        for (int corner = 0; corner < count; ++corner) sum += data.Corner(data.polygons[i], corner);
        // The mean of a convex polygon's corners lies inside it, so this one point can stand for
        // the polygon in SetObstacles.
        m_switchable.push_back({first | i, sum / static_cast<float>(count)});
    }
}

std::optional<NavPoint> NavField::Nearest(Vector3 position, float radius) const {
    constexpr float kWidestSearch = 1e6f;
    // An infinite radius still gives a finite box. A negative one gives an empty box, and the
    // distance test below then refuses any point.
    const Vector3 extents = Vector3::One() * Clamp(radius, 0, kWidestSearch);
    NavPoint point;
    m_query.findNearestPoly(&position.x, &extents.x, &m_filter, &point.polygon, &point.position.x);
    // Detour searches a box, whose corners lie farther off than the radius: 3.46 for a radius of
    // 2. The negated comparison also refuses a distance that is not a number.
    if (point.polygon == 0 || !(Vector3::Distance(position, point.position) <= radius)) return std::nullopt;
    return point;
}

NavField::Route NavField::FindRoute(const NavPoint& start, const NavPoint& goal) {
    // The search measures between the middles of edges and may so miss a straight way, which is tried first.
    float blockedAt = 0;
    Vector3 wall;
    int count = 0;
    m_query.raycast(start.polygon, &start.position.x, &goal.position.x, &m_filter, &blockedAt, &wall.x, m_route.data(),
                    &count, kLongestRoute);
    // The ray lists the polygons it crosses even when a wall stops it, so only a list that ends in
    // the goal's polygon counts as a straight way. If there is no way at all, findPath gives the
    // route to the polygon that it found nearest to the goal.
    if (count == 0 || m_route[count - 1] != goal.polygon) {
        m_query.findPath(start.polygon, goal.polygon, &start.position.x, &goal.position.x, &m_filter, m_route.data(),
                         &count, kLongestRoute);
    }
    // A failed search leaves nothing, and the code below needs at least one polygon.
    if (count == 0) m_route[count++] = start.polygon;

    Route route{std::span(m_route).first(count), goal.position, m_route[count - 1] == goal.polygon};
    // An incomplete route ends at the point of its last polygon that is closest to the goal.
    if (!route.complete) m_query.closestPointOnPoly(route.polygons.back(), &goal.position.x, &route.end.x, nullptr);
    return route;
}

NavPath NavField::FindPath(const NavPoint& start, Vector3 goal) {
    const std::optional<NavPoint> end = Nearest(goal, Navigation::kReach);
    if (!end) return {};
    const Route route = FindRoute(start, *end);
    std::vector<Vector3> corners(kMostCorners);
    int count = 0;
    m_query.findStraightPath(&start.position.x, &route.end.x, route.polygons.data(),
                             static_cast<int>(route.polygons.size()), &corners.front().x, nullptr, nullptr, &count,
                             kMostCorners);
    if (count == 0) return {};
    corners.resize(count);
    // A full buffer may have cut the path short, so 128 corners count as partial even on a
    // complete route.
    return {route.complete && count < kMostCorners ? NavPath::Status::Complete : NavPath::Status::Partial,
            std::move(corners)};
}

// Takes the whole list of obstacles and not just the changes: a polygon that none of them covers
// is opened again.
bool NavField::SetObstacles(std::span<const NavObstacle::Footprint> obstacles) {
    bool changed = false;
    for (const NavPoint& middle : m_switchable) {
        const bool closed =
            std::ranges::any_of(obstacles, [&](const auto& obstacle) { return obstacle.Contains(middle.position); });
        unsigned short flags = 0;
        m_mesh.getPolyFlags(middle.polygon, &flags);
        // Differs when a polygon to be closed was open (true == true) or one to be opened was
        // closed (false == false).
        changed |= closed == (flags == kOpen);
        m_mesh.setPolyFlags(middle.polygon, closed ? 0 : kOpen);
    }
    return changed;
}

void NavField::Join(NavWalker& walker) {
    // getAgentCount is the crowd's capacity, which is 0 before the first init, so the first walker
    // makes a crowd of 32 and the 33rd one of 64. Growing comes before push_back, or ResizeCrowd
    // would add the new walker a second time.
    if (std::ssize(m_walkers) == m_crowd.getAgentCount())
        ResizeCrowd(std::max(kFirstCrowdSize, 2 * m_crowd.getAgentCount()));
    m_walkers.push_back(&walker);
    AddToCrowd(walker);
}

void NavField::Leave(NavWalker& walker) {
    m_crowd.removeAgent(walker.m_slot);
    std::erase(m_walkers, &walker);
}

// The reference lasts only until the crowd is resized, which replaces all agents, so it should not
// be kept.
dtCrowdAgent& NavField::AgentOf(const NavWalker& walker) {
    return *m_crowd.getEditableAgent(walker.m_slot);
}

void NavField::MoveCrowd(float seconds) {
    // Until the first walker joins, the crowd has no neighbour grid to update.
    if (!m_walkers.empty()) m_crowd.update(seconds, nullptr);
}

void NavField::ResizeCrowd(int capacity) {
    // Doubling from 32 reaches 8192 exactly; the next step would need 65536 grid entries. Checking
    // first leaves the old crowd as it was.
    if (capacity > kLargestCrowd) throw base::Error("there are too many agents on one navigation mesh");
    // Detour can't grow a crowd: init drops every agent and resets the avoidance settings. So both
    // are put back below, and each walker gets a new slot.
    Succeed(m_crowd.init(capacity, kTypicalRadius, &m_mesh));
    SetUpAvoidance(m_crowd);
    for (NavWalker* walker : m_walkers) AddToCrowd(*walker);
}

void NavField::AddToCrowd(NavWalker& walker) {
    const dtCrowdAgentParams params{};
    const Vector3 position = walker.Position();
    // Gives -1 when the crowd is full, which Join prevents by growing it beforehand.
    walker.m_slot = m_crowd.addAgent(&position.x, &params);
    walker.TellCrowd();
}

}  // namespace rivod::engine
