/*
 * Builds and reshapes triangle meshes. Apart from +=, which appends in place, the operations
 * return a changed copy, so they can be chained and the source stays as it was. Moves, turns and
 * scales go through Mapped, and recolouring goes through Painted.
 */
#include "shape/mesh.h"

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>

#include "chance.h"

namespace rivod::art {

// Angles are in degrees. The product applies z first, then x, then y.
glm::quat Rotation(Vec3 angles) {
    const Vec3 radians = glm::radians(angles);
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 Triangle::Normal() const {
    const Vec3 cross = glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
    // A triangle without area has no direction, and normalizing it would give NaN, so it gets
    // straight up.
    return glm::length(cross) > 0 ? glm::normalize(cross) : Vec3(0, 1, 0);
}

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    // Drops triangles whose corners coincide or lie on a line, so a shape may hold fewer triangles
    // than were added.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) return;
    triangles.push_back({{{{a, color}, {b, color}, {c, color}}}});
}

// The corners must go round the edge in order. If c and d coincide, only the first triangle
// remains.
void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

Mesh& Mesh::operator+=(const Mesh& other) {
    triangles.insert(triangles.end(), other.triangles.begin(), other.triangles.end());
    return *this;
}

// Changes positions only, so colours and winding order stay.
Mesh Mesh::Mapped(const std::function<Vec3(Vec3)>& map) const {
    Mesh mapped = *this;
    for (Triangle& triangle : mapped.triangles) {
        for (Corner& corner : triangle.corners) corner.position = map(corner.position);
    }
    return mapped;
}

Mesh Mesh::At(Vec3 offset) const {
    return Mapped([=](Vec3 p) { return p + offset; });
}

Mesh Mesh::Turned(glm::quat rotation) const {
    return Mapped([=](Vec3 p) { return rotation * p; });
}

Mesh Mesh::Scaled(float x, float y, float z) const {
    return Mapped([=](Vec3 p) { return p * Vec3(x, y, z); });
}

Mesh Mesh::Mirrored() const {
    Mesh mirrored = Scaled(-1, 1, 1);
    // Negating x turns the faces inside out. Swapping two corners makes them face outwards again.
    for (Triangle& triangle : mirrored.triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    return mirrored;
}

// The copies are spread evenly around the y axis: a count of 4 turns them by 0, 90, 180 and 270
// degrees.
Mesh Mesh::Ringed(int count) const {
    Mesh ring;
    for (int i = 0; i < count; ++i) ring += Turned(0, 360.f * i / count, 0);
    return ring;
}

Mesh Mesh::Repeated(int count, Vec3 step) const {
    Mesh row;
    for (int i = 0; i < count; ++i) row += At(step * static_cast<float>(i));
    return row;
}

Mesh Mesh::Roughened(Vec3 amount) const {
    return Mapped([=](Vec3 p) {
        // The noise depends on the position alone, so corners that meet in one point move together
        // and no cracks open.
        return p + amount * Vec3(NoiseAt(p.x, p.y, p.z, 0), NoiseAt(p.x, p.y, p.z, 1), NoiseAt(p.x, p.y, p.z, 2));
    });
}

Mesh Mesh::Painted(const std::function<Color(const Triangle&)>& colorOf) const {
    Mesh painted = *this;
    for (Triangle& triangle : painted.triangles) {
        // The colour is chosen before the corners are overwritten, so colorOf still sees the old
        // ones.
        const Color color = colorOf(triangle);
        for (Corner& corner : triangle.corners) corner.color = color;
    }
    return painted;
}

Mesh Mesh::Mottled(float amount) const {
    return Painted([=](const Triangle& triangle) {
        const Vec3 middle = triangle.Middle();
        // The sign picks the direction: a shift of -0.1 darkens by 0.1. The new colour starts from
        // the first corner's, so differences within a triangle are lost.
        const float shift = amount * NoiseAt(middle.x, middle.y, middle.z);
        const Color color = triangle.corners[0].color;
        return shift > 0 ? color.Lighter(shift) : color.Darker(-shift);
    });
}

}  // namespace rivod::art
