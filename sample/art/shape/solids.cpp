/*
 * Builds solids and ground out of triangles, mostly through a few shared makers. Box and SoftBox
 * cut up the faces of a box, the round shapes spin a profile through Lathe, and ArchSlab gives its
 * outline to Prism. The order of corners decides which side a face shows, so profiles and outlines
 * must run the way these makers expect.
 */
#include "shape/solids.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "chance.h"

namespace rivod::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// A corner with a larger radius is rounded in twice as many steps.
constexpr float kSmallCorner = 0.12f;

/// The surface of a box, each face cut along the given distances from its edges.
Mesh CutBox(Vec3 size, const std::vector<float>& cuts, Color color) {
    std::array<std::vector<float>, 3> lines;
    for (int axis = 0; axis < 3; ++axis) {
        // A cut counts from both ends, so the 0 gives the outer edges. {0} makes one quad a face,
        // {0, r} makes nine.
        for (const float cut : cuts)
            lines[axis].insert(lines[axis].end(), {cut - size[axis] / 2, size[axis] / 2 - cut});
        std::ranges::sort(lines[axis]);
    }

    Mesh mesh;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const bool positive = face % 2 == 0;
        // Swapping u and v on the negative faces reverses their corners, so these face outwards
        // too.
        const int u = (axis + (positive ? 1 : 2)) % 3, v = (axis + (positive ? 2 : 1)) % 3;
        const auto at = [&](std::size_t i, std::size_t j) {
            Vec3 point{};
            point[axis] = positive ? size[axis] / 2 : -size[axis] / 2;
            point[u] = lines[u][i];
            point[v] = lines[v][j];
            return point;
        };
        for (std::size_t i = 1; i < lines[u].size(); ++i) {
            for (std::size_t j = 1; j < lines[v].size(); ++j) {
                mesh.AddQuad(at(i - 1, j - 1), at(i, j - 1), at(i, j), at(i - 1, j), color);
            }
        }
    }
    return mesh;
}

}  // namespace

Mesh Box(Vec3 size, Color color) {
    return CutBox(size, {0}, color);
}

Mesh SoftBox(Vec3 size, float cornerRadius, Color color) {
    std::vector<float> cuts{0, cornerRadius};
    // This cut lands about 23 degrees round the bend, half of the 45 at the box's edge.
    if (cornerRadius > kSmallCorner) cuts.push_back(0.58f * cornerRadius);
    // The radius must be above 0 and at most half the shortest side.
    const Vec3 core = size / 2.f - cornerRadius;
    return CutBox(size, cuts, color).Mapped([=](Vec3 point) {
        // The nearest point of the core, from which the corner is put one radius out. In a box of
        // side 2 with radius 0.5, (1, 1, 1) goes to about 0.79 on each axis, while (1, 0, 0)
        // stays.
        const Vec3 inner = glm::clamp(point, -core, core);
        return inner + glm::normalize(point - inner) * cornerRadius;
    });
}

Mesh Ball(Vec3 radii, Color color, int sides) {
    const int bands = sides / 2 + 1;
    std::vector<Vec2> profile{{0, -1}};
    // The poles are given outright, as the sine of pi in floats isn't quite 0.
    for (int i = 1; i < bands; ++i) profile.emplace_back(std::sin(kPi * i / bands), -std::cos(kPi * i / bands));
    profile.emplace_back(0, 1);
    return Lathe(profile, color, sides).Scaled(radii.x, radii.y, radii.z);
}

Mesh Prism(const std::vector<Vec2>& outline, float depth, Color color) {
    Vec2 middle{};
    for (const Vec2 point : outline) middle += point / static_cast<float>(outline.size());
    const float z = depth / 2;
    Mesh mesh;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        mesh.AddTriangle({middle, z}, {a, z}, {b, z}, color);
        // Taken backwards, so that the far end faces -z.
        mesh.AddTriangle({middle, -z}, {b, -z}, {a, -z}, color);
        mesh.AddQuad({a, -z}, {b, -z}, {b, z}, {a, z}, color);
    }
    return mesh;
}

Mesh Sheet(float width, float height) {
    const auto corner = [=](float u, float v) {
        return Corner{{(u - 0.5f) * width, (0.5f - v) * height, 0}, kWhite, {u, v}};
    };
    // Built by hand because AddQuad takes no texture positions.
    return {{{{corner(0, 0), corner(1, 0), corner(1, 1)}}, {{corner(0, 0), corner(1, 1), corner(0, 1)}}}};
}

Mesh Block(Vec3 size, Color color) {
    return Box(size, color).At(0, size.y / 2, 0);
}

Mesh Lathe(const std::vector<Vec2>& profile, Color color, int sides) {
    // Half a step round, so that a face and not an edge looks forward.
    const auto at = [&](std::size_t ring, int side) {
        // Wrapping the side makes the last face end on the very corners where the first begins,
        // with no gap.
        const float angle = 2 * kPi * (side % sides + 0.5f) / sides;
        return Vec3(profile[ring].x * std::sin(angle), profile[ring].y, profile[ring].x * std::cos(angle));
    };
    Mesh mesh;
    for (std::size_t ring = 1; ring < profile.size(); ++ring) {
        for (int side = 0; side < sides; ++side) {
            // A profile that climbs faces outwards, and one that runs out from the axis faces
            // down.
            mesh.AddQuad(at(ring - 1, side), at(ring - 1, side + 1), at(ring, side + 1), at(ring, side), color);
        }
    }
    return mesh;
}

Mesh Cylinder(float radius, float height, Color color, int sides) {
    return Lathe({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, color, sides);
}

Mesh Cone(float radius, float height, Color color, int sides) {
    return Lathe({{0, 0}, {radius, 0}, {0, height}}, color, sides);
}

Mesh ArchSlab(float width, float height, float depth, Color color) {
    constexpr int kSteps = 6;
    const float radius = width / 2;
    std::vector<Vec2> outline{{-radius, 0}, {radius, 0}};
    // Goes from right to left to keep the outline anticlockwise. A width of 2 and a height of 3
    // give an arc from (1, 2) over (0, 3) to (-1, 2).
    for (int i = 0; i <= kSteps; ++i) {
        outline.emplace_back(radius * std::cos(kPi * i / kSteps),
                             height - radius + radius * std::sin(kPi * i / kSteps));
    }
    return Prism(outline, depth, color);
}

Mesh Rod(Vec3 from, Vec3 to, float fromRadius, float toRadius, Color color, int sides) {
    const float length = glm::distance(from, to);
    // The ends must differ, as the length divides. Turning comes before moving because it pivots
    // on the origin.
    return Lathe({{0, 0}, {fromRadius, 0}, {toRadius, length}, {0, length}}, color, sides)
        .Turned(glm::quat(Vec3(0, 1, 0), (to - from) / length))
        .At(from);
}

Mesh Terrain(float size, int cells, const std::function<float(float, float)>& heightAt, Color color) {
    const auto along = [=](int index, float noise) {
        // Corners on the border stay put, so the ground keeps its square outline.
        const float shift = index == 0 || index == cells ? 0 : 0.24f * noise;
        return size * ((index + shift) / cells - 0.5f);
    };
    // Neighbouring cells ask for the same corner again, so heightAt must answer alike or the
    // ground tears.
    const auto at = [&](int i, int j) {
        const float x = along(i, NoiseAt(i, j, 0)), z = along(j, NoiseAt(i, j, 1));
        return Vec3(x, heightAt(x, z), z);
    };
    Mesh mesh;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            std::array quad{at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            // Starting one corner on still faces the quad up, but puts its first and third corners
            // on the other diagonal.
            if ((i + j) % 2 == 0) std::ranges::rotate(quad, quad.begin() + 1);
            mesh.AddQuad(quad[0], quad[1], quad[2], quad[3], color);
        }
    }
    return mesh;
}

}  // namespace rivod::art
