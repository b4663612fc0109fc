// Turns a tree of objects into walkable polygons with Recast.

#include <recastnavigation/Recast.h>

#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace rivod::engine {
namespace {

// In units. Heights and climbs are measured in steps of this, so a height of 2 is 40 cells.
constexpr float kCellHeight = 0.05f;
constexpr float kMostCellsAcross = 4096;
/// In cells.
constexpr float kOutlineError = 1.3f;
// Counted in cells of area: Recast drops isolated regions below the first figure and tries to
// merge those below the second into a neighbour.
constexpr int kSmallestRegion = 8 * 8;
constexpr int kMergedRegion = 20 * 20;
constexpr float kHeightSampleDistance = 6;
/// In units. Shorter edges give evener polygons, and those give straighter paths.
constexpr float kLongestEdge = 8;

// What Gather collects, in world space. Obstacles stay apart from the triangles because they only
// mark ground and are not rasterised.
struct Geometry {
    /// Three for each triangle.
    std::vector<Vector3> corners;
    std::vector<NavObstacle::Footprint> obstacles;
};

/// Objects of a template are never active in the hierarchy, so this goes by their own flags.
void Gather(const SceneObject& object, bool active, const NavSettings& settings, Geometry& geometry) {
    // Skips everything below an agent as well, so that walkers do not become part of the ground.
    if (object.GetComponent<NavAgent>()) return;
    if (const Handle<NavObstacle> obstacle = object.GetComponent<NavObstacle>()) {
        geometry.obstacles.push_back(obstacle->WorldFootprint(settings.radius));
        return;
    }
    // The combined flag goes down to the children, so an inactive parent silences the colliders
    // and meshes of its whole subtree.
    active = active && object.ActiveSelf();
    for (const Handle<Collider> collider : object.GetComponents<Collider>()) {
        if (active && collider->IsEnabled() && !collider->IsTrigger()) {
            std::ranges::copy(collider->WorldTriangles(), std::back_inserter(geometry.corners));
        }
    }
    const Handle<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
    if (active && settings.meshes && renderer && renderer->IsEnabled()) {
        // A drawn mesh is wrapped as a triangle shape to get its corners, which still need the
        // object's transform.
        const ColliderShape drawn{
            .kind = ColliderShape::Kind::Triangles, .extents = Vector3::One(), .mesh = renderer->GetMesh()};
        for (const Vector3 corner : drawn.Triangles())
            geometry.corners.push_back(object.GetTransform()->TransformPoint(corner));
    }
    for (const SceneObject* child : object.ChildView()) Gather(*child, active, settings, geometry);
}

void Check(const NavSettings& settings) {
    // Not-a-number fails both comparisons and is therefore rejected like a value out of range.
    const auto within = [](float value, float min, float max) { return value >= min && value <= max; };
    if (!within(settings.cellSize, 0.02f, 5) || !within(settings.radius, 0, 2) || !within(settings.height, 0.2f, 10) ||
        !within(settings.climb, 0, 5) || !within(settings.slope, 0, 89)) {
        throw base::Error("a navigation setting is out of range");
    }
}

NavPolygons::Grid GridAround(const std::vector<Vector3>& corners, const NavSettings& settings) {
    // Has to come before front(), which needs at least one corner.
    if (corners.empty()) throw base::Error("there is nothing to walk on: the geometry has no colliders");
    Vector3 min = corners.front(), max = min;
    for (const Vector3 corner : corners) {
        // Min and Max can silently lose a not-a-number, so each corner is tested before it is
        // folded in.
        if (!IsFinite(corner)) throw base::Error("the geometry is not a finite number");
        min = Vector3::Min(min, corner);
        max = Vector3::Max(max, corner);
    }
    const Vector3 size = max - min;
    // With cells of 0.25 the widest side may be 1024 units. The height limit uses half of Recast's
    // span range, about 204 units.
    if (std::max(size.x, size.z) > kMostCellsAcross * settings.cellSize ||
        size.y > (RC_SPAN_MAX_HEIGHT / 2) * kCellHeight) {
        throw base::Error("the geometry is too large to bake: {0}", size);
    }
    // Heights are rounded up to whole cells. With the cells just above round heights, level ground keeps its height.
    constexpr float kLift = 0.001f;
    // With the lowest point at 0 the grid starts at -0.049. Ground at 0 then lies 0.98 cells up,
    // is rounded to 1 and comes out at 0.001.
    min.y = (std::floor(min.y / kCellHeight) - 1) * kCellHeight + kLift;
    // Leaves room for an agent's full height above the highest ground.
    max.y += settings.height;
    return {min, max, settings.cellSize, kCellHeight, settings.radius, settings.climb};
}

// Pairs a Recast object with its own release function, so it is freed on return and also when a
// later step throws.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* made, void (*release)(T*)) {
    return {made, release};
}

void Succeed(bool done) {
    if (!done) throw base::Error("baking the navigation mesh failed");
}

// Replaces the list with a raw copy, so T must have the memory layout of Recast's record. count is
// in whole records, not in single numbers. An empty array is not copied, as its pointer may be
// null.
template <class T>
void Assign(std::vector<T>& list, const void* data, int count) {
    list.resize(count);
    if (count > 0) std::memcpy(static_cast<void*>(list.data()), data, count * sizeof(T));
}

void FindWalkableCells(rcContext& context, const Geometry& geometry, const NavPolygons::Grid& grid,
                       const NavSettings& settings, rcCompactHeightfield& cells) {
    // The height is rounded up so that headroom is never underestimated, while the climb goes to
    // the nearest cell: 0.4 becomes 8.
    const int height = CeilToInt(settings.height / kCellHeight), climb = RoundToInt(settings.climb / kCellHeight);
    int columns = 0, rows = 0;
    rcCalcGridSize(&grid.min.x, &grid.max.x, grid.cellSize, &columns, &rows);
    const auto solid = Own(rcAllocHeightfield(), &rcFreeHeightField);
    Succeed(columns > 0 && rows > 0 &&
            rcCreateHeightfield(&context, *solid, columns, rows, &grid.min.x, &grid.max.x, grid.cellSize, kCellHeight));

    // The upright part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
    // for at least 0.707.
    const float steepest = std::cos(settings.slope * kDegToRad);
    for (std::size_t i = 0; i < geometry.corners.size(); i += 3) {
        const Vector3 &a = geometry.corners[i], &b = geometry.corners[i + 1], &c = geometry.corners[i + 2];
        // The absolute value accepts either winding. A triangle without area normalises to zero
        // and so counts as too steep, even at the limit of 89 degrees.
        const bool walkable = std::abs(Vector3::Cross(b - a, c - a).Normalized().y) >= steepest;
        // Steep triangles are rasterised too, because they must still block the way.
        Succeed(
            rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid, climb));
    }
    // The order matters: this filter opens low steps within the climb, and the next two then close
    // ledges and places without headroom, including any just opened.
    rcFilterLowHangingWalkableObstacles(&context, climb, *solid);
    rcFilterLedgeSpans(&context, height, climb, *solid);
    rcFilterWalkableLowHeightSpans(&context, height, *solid);
    Succeed(rcBuildCompactHeightfield(&context, height, climb, *solid, cells));
    // Keeps an agent's centre its radius away from walls: 0.5 with cells of 0.25 takes off 2
    // cells. The small subtraction stops a quotient just above 2 from becoming 3. Obstacles are
    // marked afterwards, as their footprints were already asked for with the radius.
    Succeed(rcErodeWalkableArea(&context, CeilToInt(settings.radius / grid.cellSize - kTinyLength), cells));

    // Polygons never span two areas, so each obstacle gets polygons of its own.
    for (std::size_t i = 0; i < geometry.obstacles.size(); ++i) {
        const NavObstacle::Footprint& footprint = geometry.obstacles[i];
        // Starts at 1 because Recast reads 0 as unwalkable, and wraps before reaching kOpenGround:
        // obstacle 0 gets 1, and so does obstacle kOpenGround - 1.
        const auto area = static_cast<unsigned char>(1 + i % (NavPolygons::kOpenGround - 1));
        rcMarkConvexPolyArea(&context, &footprint.corners[0].x, 4, footprint.bottom, footprint.top, area, cells);
    }
}

// Each Recast stage feeds on the one before: distances, regions, contours, polygons and then the
// detailed heights. The results are copied into data, since Recast's own objects are freed on
// return.
void TracePolygons(rcContext& context, rcCompactHeightfield& cells, NavPolygons& data) {
    const auto contours = Own(rcAllocContourSet(), &rcFreeContourSet);
    const auto mesh = Own(rcAllocPolyMesh(), &rcFreePolyMesh);
    const auto detail = Own(rcAllocPolyMeshDetail(), &rcFreePolyMeshDetail);
    Succeed(rcBuildDistanceField(&context, cells) &&
            rcBuildRegions(&context, cells, 0, kSmallestRegion, kMergedRegion));
    // Recast wants this length in cells: 8 units with cells of 0.25 are 32.
    Succeed(rcBuildContours(&context, cells, kOutlineError, CeilToInt(kLongestEdge / cells.cs), *contours));
    // Caught here to give a helpful message, as the polygon step would only report a general
    // failure.
    if (contours->nconts == 0) throw base::Error("there is nothing to walk on: no ground is flat and wide enough");
    Succeed(rcBuildPolyMesh(&context, *contours, NavPolygons::kMostCorners, *mesh) && mesh->npolys > 0);
    // Heights are sampled every 6 cells and may be off by two cell heights, 0.1 units.
    Succeed(rcBuildPolyMeshDetail(&context, *mesh, cells, kHeightSampleDistance * cells.cs, 2 * kCellHeight, *detail));

    Assign(data.vertices, mesh->verts, mesh->nverts);
    Assign(data.polygons, mesh->polys, mesh->npolys);
    Assign(data.areas, mesh->areas, mesh->npolys);
    Assign(data.patches, detail->meshes, detail->nmeshes);
    Assign(data.patchVertices, detail->verts, detail->nverts);
    Assign(data.patchTriangles, detail->tris, detail->ntris);
    // Recast lifts these by a cell, which would make walkers hover.
    for (Vector3& vertex : data.patchVertices) vertex.y -= kCellHeight;
}

/// For each polygon, the lowest index among those connected with it.
std::vector<int> FindPieces(const NavPolygons& data) {
    std::vector<int> pieces(data.polygons.size(), -1);
    // Seeds are tried in rising order, so the first to reach a piece is its lowest index. If only
    // 0 and 2 touch, the result is 0, 1, 0.
    for (int first = 0; first < std::ssize(pieces); ++first) {
        for (std::vector<int> open{first}; !open.empty();) {
            const int index = open.back();
            open.pop_back();
            // A polygon can be pushed by several neighbours before it is visited; without this
            // test the loop would not end.
            if (pieces[index] >= 0) continue;
            pieces[index] = first;
            const NavPolygons::Polygon& polygon = data.polygons[index];
            for (int i = 0; i < polygon.CornerCount(); ++i) {
                if (polygon.neighbours[i] != NavPolygons::kNone) open.push_back(polygon.neighbours[i]);
            }
        }
    }
    return pieces;
}

int LargestPiece(const NavPolygons& data, const std::vector<int>& pieces) {
    // A piece's total gathers at its lowest index, and the other entries stay 0.
    std::vector<float> areas(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const NavPolygons::Polygon& polygon = data.polygons[index];
        const Vector3 first = data.Corner(polygon, 0);
        // Splits the polygon into a fan around corner 0. The y of each cross product is twice the
        // area seen from above, and the doubling does not alter which piece is largest.
        for (int i = 2; i < polygon.CornerCount(); ++i) {
            areas[pieces[index]] +=
                Vector3::Cross(data.Corner(polygon, i - 1) - first, data.Corner(polygon, i) - first).y;
        }
    }
    return static_cast<int>(std::ranges::max_element(areas) - areas.begin());
}

// Finds the polygon that contains the point as seen from above. Where floors lie over each other
// the nearest in height wins: at a height of 3.2, a floor at 3 beats one at 0.
int PolygonUnder(const NavPolygons& data, Vector3 point) {
    int found = -1;
    float nearest = kInfinity;
    for (int index = 0; index < std::ssize(data.polygons); ++index) {
        const NavPolygons::Polygon& polygon = data.polygons[index];
        const int count = polygon.CornerCount();
        bool inside = true;
        for (int i = 0; i < count; ++i) {
            const Vector3 corner = data.Corner(polygon, i);
            // The point must lie on the inner side of every edge. One exactly on an edge counts as
            // inside, so ground has no gaps between neighbours.
            inside &= Vector3::Cross(data.Corner(polygon, (i + 1) % count) - corner, point - corner).y >= 0;
        }
        const float gap = std::abs(data.Corner(polygon, 0).y - point.y);
        // On equal gaps the polygon with the lower index stays.
        if (!inside || gap >= nearest) continue;
        found = index;
        nearest = gap;
    }
    if (found < 0) throw base::Error("there is no walkable ground at {0}", point);
    return found;
}

/// Roofs and the floors inside solid things are flat too, but nobody must be put there.
void CloseUnreachable(NavPolygons& data, const std::vector<Vector3>& starts) {
    const std::vector<int> pieces = FindPieces(data);
    std::set<int> kept;
    // A set, since several starts may stand on the same piece. A start without ground beneath it
    // ends the bake with an error.
    for (const Vector3 start : starts) kept.insert(pieces[PolygonUnder(data, start)]);
    // Without any starts, the piece with the most ground is taken as the one to walk on.
    if (kept.empty()) kept.insert(LargestPiece(data, pieces));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Only the area changes; removing polygons would shift the indices that neighbours refer
        // to.
        if (!kept.contains(pieces[i])) data.areas[i] = NavPolygons::kClosed;
    }
}

}  // namespace

NavPolygons NavPolygons::Bake(const SceneObject& geometry, const NavSettings& settings) {
    // Comes first because later steps divide by the cell size.
    Check(settings);
    Geometry gathered;
    Gather(geometry, true, settings, gathered);
    NavPolygons data{GridAround(gathered.corners, settings)};

    // The false turns off Recast's logging and timers.
    rcContext context(false);
    const auto cells = Own(rcAllocCompactHeightfield(), &rcFreeCompactHeightfield);
    FindWalkableCells(context, gathered, data.grid, settings, *cells);
    TracePolygons(context, *cells, data);
    CloseUnreachable(data, settings.reachableFrom);
    return data;
}

}  // namespace rivod::engine
