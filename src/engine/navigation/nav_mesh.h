#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace rivod::engine {

class SceneObject;

/// Whom a mesh is baked for, and how finely. Lengths are in units.
struct NavSettings {
    static void Describe(Fields<NavSettings>& fields);

    /// The room kept from walls and edges.
    float radius = 0.4f;
    float height = 1.7f;
    /// The highest step.
    float climb = 0.4f;
    /// The steepest ground, in degrees.
    float slope = 45;
    float cellSize = 0.2f;
    /// Whether drawn meshes count besides colliders.
    bool meshes = false;
    /// Only the ground connected with these points is kept; without any, the largest connected piece.
    std::vector<Vector3> reachableFrom;
};

/// Walkable ground as convex polygons, in the layout that Recast gives and Detour is built from.
struct NavPolygons {
    static constexpr int kMostCorners = 6;
    static constexpr std::uint16_t kNone = 0xffff;
    /// Areas between these two lie under obstacles.
    static constexpr std::uint8_t kClosed = 0;
    static constexpr std::uint8_t kOpenGround = 63;

    struct Grid {
        Vector3 min;
        Vector3 max;
        float cellSize = 0;
        float cellHeight = 0;
        float walkerRadius = 0;
        float walkerClimb = 0;
    };
    struct Polygon {
        int CornerCount() const;

        std::array<std::uint16_t, kMostCorners> corners;
        /// Beyond the edge that starts at the corner of the same index.
        std::array<std::uint16_t, kMostCorners> neighbours;
    };
    /// The triangles that give one polygon's heights.
    struct Patch {
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstTriangle;
        std::uint32_t triangleCount;
    };

    /// Walks over the colliders, but not the triggers, of the active objects of a tree, which may be a template.
    /// Throws Error for bad settings or when nothing is walkable.
    static NavPolygons Bake(const SceneObject& geometry, const NavSettings& settings);
    /// Throws Error when the bytes are cut short; what they say is checked by NavMesh.
    static NavPolygons FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    Vector3 Corner(const Polygon& polygon, int corner) const;

    Grid grid;
    /// In cells.
    std::vector<std::array<std::uint16_t, 3>> vertices;
    // These three run in step.
    std::vector<Polygon> polygons;
    std::vector<std::uint8_t> areas;
    std::vector<Patch> patches;
    std::vector<Vector3> patchVertices;
    /// Three corners, then two bits for each edge that tell whether it lies on the polygon's outline.
    std::vector<std::array<std::uint8_t, 4>> patchTriangles;
};

/// A baked navigation mesh: what a .navmesh file becomes when it is packed.
class NavMesh final : public Asset {
public:
    /// Throws Error when the polygons are corrupt.
    explicit NavMesh(NavPolygons polygons);

    const NavPolygons& Polygons() const { return m_polygons; }

private:
    NavPolygons m_polygons;
};

}  // namespace rivod::engine
