/*
 * Turns navigation mesh settings into baked bytes, and such bytes back into a checked mesh.
 * BakeFile reads the settings, bakes the geometry and writes the result with ToBytes; LoadFile
 * reverses that with FromBytes and hands the polygons to NavMesh. FromBytes checks only that the
 * lengths fit, while NavMesh's constructor checks every index and closes polygons that can't be
 * walked on. NavField relies on those checks, as it passes the data to Detour without looking at
 * it again.
 */
#include "engine/navigation/nav_mesh.h"

#include <cstring>

#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"
#include "engine/assets/template.h"

namespace rivod::engine {
namespace {

// The structures are copied byte for byte, so a change to Grid, to an element type or to the order
// of the lists needs another mark here, or old files would be misread.
constexpr std::string_view kMagic = "RIVnav1\n";
constexpr float kWorldSize = 1e5f;

using Polygon = NavPolygons::Polygon;

void Require(bool sound, std::string_view what) {
    if (!sound) throw base::Error("the navigation mesh is corrupt: {0}", what);
}

// Sets the order of the lists in the file for both ToBytes and FromBytes, so the two can't drift
// apart. It is a template to take const and mutable polygons alike.
template <class Polygons, class Visit>
void ForEachList(Polygons& data, Visit visit) {
    visit(data.vertices);
    visit(data.polygons);
    visit(data.areas);
    visit(data.patches);
    visit(data.patchVertices);
    visit(data.patchTriangles);
}

bool IsInWorld(Vector3 point) {
    // Also false for a coordinate that is infinite or not a number.
    return point.Length() < kWorldSize;
}

void CheckGrid(const NavPolygons::Grid& grid) {
    const auto isLength = [](float length) { return length >= 0.001f && length <= 100; };
    // The larger of both corners on each axis must be max itself. With min (0, 0, 0) and max (10,
    // -1, 10) it is (10, 0, 10), which is refused.
    Require(IsInWorld(grid.min) && IsInWorld(grid.max) && Vector3::Max(grid.min, grid.max).Equals(grid.max), "bounds");
    Require(isLength(grid.cellSize) && isLength(grid.cellHeight), "cells");
    // A radius or climb of zero is allowed, though zero is no length by itself; with a cell of 0.2
    // added it passes.
    Require(isLength(grid.walkerRadius + grid.cellSize) && isLength(grid.walkerClimb + grid.cellHeight), "walker");
}

// The direction counts: an edge from 4 to 7 is not one from 7 to 4. The last corner joins up with
// the first.
bool HasEdge(const Polygon& polygon, std::uint16_t from, std::uint16_t to) {
    const int count = polygon.CornerCount();
    for (int i = 0; i < count; ++i) {
        if (polygon.corners[i] == from && polygon.corners[(i + 1) % count] == to) return true;
    }
    return false;
}

void CheckPolygon(const NavPolygons& data, const Polygon& polygon) {
    const int count = polygon.CornerCount();
    Require(count >= 3, "a polygon has too few corners");
    for (int i = 0; i < count; ++i) {
        Require(polygon.corners[i] < data.vertices.size(), "a corner is out of range");
        const std::uint16_t neighbour = polygon.neighbours[i];
        if (neighbour == NavPolygons::kNone) continue;
        // All polygons run round the same way, so a shared edge runs backwards in the neighbour: 4
        // to 7 here must be 7 to 4 there. HasEdge only compares the neighbour's corners, so it
        // doesn't matter that these may not be checked yet.
        Require(neighbour < data.polygons.size() &&
                    HasEdge(data.polygons[neighbour], polygon.corners[(i + 1) % count], polygon.corners[i]),
                "a neighbour shares no edge");
    }
}

void CheckPatch(const NavPolygons& data, const NavPolygons::Patch& patch, std::uint32_t cornerCount) {
    constexpr std::uint32_t kMostEntries = 255;
    // A patch's vertices begin with the polygon's own corners, and Detour stores the number of the
    // others in a byte, so fewer than cornerCount would wrap round. The triangles are counted in a
    // byte too.
    Require(
        patch.vertexCount >= cornerCount && patch.vertexCount <= kMostEntries && patch.triangleCount <= kMostEntries,
        "a patch's size");
    // Added in std::size_t, as a first index near the top of 32 bits would wrap to a small sum and
    // pass. This must come before the subspan below, which doesn't check its range.
    Require(std::size_t{patch.firstVertex} + patch.vertexCount <= data.patchVertices.size() &&
                std::size_t{patch.firstTriangle} + patch.triangleCount <= data.patchTriangles.size(),
            "a patch is out of range");
    for (const auto& triangle : std::span(data.patchTriangles).subspan(patch.firstTriangle, patch.triangleCount)) {
        Require(std::max({triangle[0], triangle[1], triangle[2]}) < patch.vertexCount,
                "a patch's corner is out of range");
    }
}

/// Detour takes for granted that a polygon is convex and that its patch has an outline.
bool IsFitToWalk(const NavPolygons& data, std::size_t index) {
    // The lower bit of each edge's pair; 0b000100 puts the second edge on the outline.
    constexpr int kOutlineBits = 0b010101;
    // Nothing is range-checked here, so CheckPolygon and CheckPatch must have passed for this
    // index.
    const Polygon& polygon = data.polygons[index];
    const int count = polygon.CornerCount();
    bool hasArea = false;
    for (int i = 0; i < count; ++i) {
        const auto &a = data.vertices[polygon.corners[i]], &b = data.vertices[polygon.corners[(i + 1) % count]];
        for (int k = 0; k < count; ++k) {
            const auto& c = data.vertices[polygon.corners[k]];
            // Tells on which side of the edge from a to b the corner c lies, seen from above. For
            // a (0, 0), b (0, 2) and c (2, 2) in x and z it is 0 * 2 - 2 * 2 = -4, the right side.
            // Coordinates go up to 65535, so the products need 64 bits.
            const std::int64_t turn =
                std::int64_t{b[0] - a[0]} * (c[2] - a[2]) - std::int64_t{c[0] - a[0]} * (b[2] - a[2]);
            if (turn > 0) return false;
            // Stays false when all corners lie on one line.
            hasArea |= turn < 0;
        }
    }
    const NavPolygons::Patch& patch = data.patches[index];
    return hasArea &&
           std::ranges::any_of(std::span(data.patchTriangles).subspan(patch.firstTriangle, patch.triangleCount),
                               [](const auto& triangle) { return (triangle[3] & kOutlineBits) != 0; });
}

std::string BakeFile(const BakeSource& source) {
    base::Json json = base::Json::Parse(source.bytes);
    const std::shared_ptr<Asset> geometry = source.context.FindAsset(json.At("geometry").AsString(), &IsKind<Template>);
    // The rest of the object is read as NavSettings, which has no field for the geometry.
    json.Remove("geometry");
    NavSettings settings;
    ReadValue(settings, json, source.context);
    return NavPolygons::Bake(*RootOf(geometry), settings).ToBytes();
}

std::vector<std::shared_ptr<Asset>> LoadFile(const AssetSource& source) {
    return {std::make_shared<NavMesh>(NavPolygons::FromBytes(source.bytes))};
}

}  // namespace

void NavSettings::Describe(Fields<NavSettings>& fields) {
    fields.Add("radius", &NavSettings::radius)
        .Add("height", &NavSettings::height)
        .Add("climb", &NavSettings::climb)
        .Add("slope", &NavSettings::slope)
        .Add("cellSize", &NavSettings::cellSize)
        .Add("meshes", &NavSettings::meshes)
        .Add("reachableFrom", &NavSettings::reachableFrom);
}

// The corners end at the first kNone: {3, 7, 9, kNone, ...} has three. Without a kNone the polygon
// has all six.
int NavPolygons::Polygon::CornerCount() const {
    return static_cast<int>(std::ranges::find(corners, kNone) - corners.begin());
}

// Goes from cells to units: with min.x = -10 and cells of 0.2, x = 50 lies at 0. Heights have a
// cell size of their own.
Vector3 NavPolygons::Corner(const Polygon& polygon, int corner) const {
    const auto& [x, y, z] = vertices[polygon.corners[corner]];
    return grid.min + Vector3{x * grid.cellSize, y * grid.cellHeight, z * grid.cellSize};
}

// Writes the mark, the grid and then each list as a 32-bit count and its raw elements. Ten
// vertices take 4 + 60 bytes.
std::string NavPolygons::ToBytes() const {
    std::string bytes(kMagic);
    const auto append = [&](const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); };
    append(&grid, sizeof grid);
    ForEachList(*this, [&](const auto& list) {
        const auto count = static_cast<std::uint32_t>(list.size());
        append(&count, sizeof count);
        append(list.data(), count * sizeof list[0]);
    });
    return bytes;
}

NavPolygons NavPolygons::FromBytes(std::string_view bytes) {
    Require(bytes.starts_with(kMagic), "it was not baked by this version");
    bytes.remove_prefix(kMagic.size());
    const auto take = [&](void* data, std::size_t size) {
        Require(size <= bytes.size(), "it is cut short");
        std::memcpy(data, bytes.data(), size);
        bytes.remove_prefix(size);
    };
    NavPolygons data;
    take(&data.grid, sizeof data.grid);
    ForEachList(data, [&](auto& list) {
        std::uint32_t count = 0;
        take(&count, sizeof count);
        // Dividing avoids a product that could overflow, and refuses a false count before resize
        // allocates for it: with 600 bytes left, a list of 6-byte vertices can't have more than
        // 100.
        Require(count > 0 && count <= bytes.size() / sizeof list[0], "a list is empty or cut short");
        list.resize(count);
        take(list.data(), count * sizeof list[0]);
    });
    return data;
}

NavMesh::NavMesh(NavPolygons polygons) : m_polygons(std::move(polygons)) {
    // Detour keeps the top bit of a polygon's index for itself.
    constexpr std::size_t kMostPolygons = 0x7fff;
    NavPolygons& data = m_polygons;
    const std::size_t count = data.polygons.size();
    CheckGrid(data.grid);
    // With fewer than 0xffff vertices, kNone can never be the index of a real corner.
    Require(count > 0 && count < kMostPolygons && data.vertices.size() < NavPolygons::kNone, "its size");
    Require(data.areas.size() == count && data.patches.size() == count, "its lists differ in length");
    Require(std::ranges::all_of(data.patchVertices, IsInWorld), "a height");
    // The order matters: IsFitToWalk uses indices that the first two checks have passed.
    for (std::size_t i = 0; i < count; ++i) {
        CheckPolygon(data, data.polygons[i]);
        CheckPatch(data, data.patches[i], data.polygons[i].CornerCount());
        // Detour keeps an area in six bits, so 63 is the largest that fits.
        Require(data.areas[i] <= NavPolygons::kOpenGround, "an area");
        // Baking can leave such slivers too, so they are closed and not refused.
        if (!IsFitToWalk(data, i)) data.areas[i] = NavPolygons::kClosed;
    }
}

RIVOD_ASSET_KIND("NavMesh", {".navmesh"}, LoadFile, BakeFile);

}  // namespace rivod::engine
